/*
 * Asks for the phone numbers a summary SMS goes to and hands them back as the raw text of one
 * field. The field starts with the remembered numbers, and a list dialog can rewrite it. Toggling
 * the box writes to the settings at once, independent of OK and Cancel, so the caller needs only
 * the dialog result and then numbers().
 */
#include "summary/forms/TFinputbox_phone.h"

#include "core/forms/SharedForms.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"
#include "summary/SummarySms.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFinputbox_phone::TFinputbox_phone(kit::IniStore& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("TFinputbox_phone"));
    setWindowTitle(QStringLiteral("请输入手机号码"));
    m_numbers = new QLineEdit(summary::rememberedNumbers(settings), this);
    m_numbers->setObjectName(QStringLiteral("Edit1"));
    m_numbers->setMinimumWidth(300);
    auto* edit = kit::plainButton(
        this, {.objectName = QStringLiteral("btnEdit"), .caption = QStringLiteral("编辑..")});
    auto* hint = new QLabel(QStringLiteral("多个号码之间用英文逗号分割"), this);
    hint->setObjectName(QStringLiteral("Label1"));
    m_remember = new QCheckBox(QStringLiteral("记住手机号码"), this);
    m_remember->setObjectName(QStringLiteral("CheckBox1"));
    // Set once by hand, as textChanged is connected only after the field has its first text.
    m_remember->setEnabled(!m_numbers->text().isEmpty());
    const auto [ok, cancel] = kit::confirmAndCancel(this, {.confirm = QStringLiteral("btnOK")});
    ok->setDefault(true);

    auto* line = new QHBoxLayout;
    line->addWidget(m_numbers, 1);
    line->addWidget(edit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_remember);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(line);
    layout->addWidget(hint);
    layout->addLayout(buttons);

    connect(m_numbers, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_remember->setEnabled(!text.isEmpty()); });
    connect(m_remember, &QCheckBox::toggled, this, &TFinputbox_phone::rememberToggled);
    connect(edit, &QPushButton::clicked, this, &TFinputbox_phone::editList);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Neither split nor trimmed; Ttj_cw_frm::sendSms passes it through summary::phoneNumbers.
QString TFinputbox_phone::numbers() const
{
    return m_numbers->text();
}

// Stores the text as it stands at the moment of the toggle.
void TFinputbox_phone::rememberToggled(bool remember)
{
    if (!summary::storeRemember(m_settings, remember, m_numbers->text()))
        kit::messenger().error(QStringLiteral("设置保存失败"));
}

// Works on a copy, so the field changes only when the dialog returns true. setText then fires
// textChanged, which enables or disables the box to match the new text.
void TFinputbox_phone::editList()
{
    QString list = m_numbers->text();
    if (Shared::EditListDialog(QStringLiteral("手机号码列表"),
                               QStringLiteral("每行一个号码，以行为分割"), list, this))
        m_numbers->setText(list);
}
