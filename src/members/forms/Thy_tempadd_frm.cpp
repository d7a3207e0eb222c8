/*
 * Takes the three entries for a temporary customer and closes as accepted only when the prepaid
 * amount can be used. Name and car type are read straight from their widgets and handed over
 * unchecked, while the prepaid amount is parsed on confirming and kept in m_prepaid. The caller
 * therefore reads prepaid() after an accepted dialog, and may call setCustomerName beforehand to
 * fill the name.
 */
#include "members/forms/Thy_tempadd_frm.h"

#include "kit/Messenger.h"
#include "kit/Money.h"
#include "kit/NumberParse.h"
#include "kit/forms/PlainButton.h"
#include "members/MemberEditorChecks.h"
#include "members/forms/Controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
const QString prepaidInvalid = QStringLiteral("预付金必须是不小于0的数字");
}

Thy_tempadd_frm::Thy_tempadd_frm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("hy_tempadd_frm"));
    setWindowTitle(QStringLiteral("增加临时客户"));
    auto* title = new QLabel(QStringLiteral("临时客户增加"), this);
    title->setObjectName(QStringLiteral("pnlTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px;"));
    m_name = members::forms::lineEdit(QStringLiteral("edtName"), {}, this);
    m_carType = new QComboBox(this);
    m_carType->setObjectName(QStringLiteral("cbCarType"));
    m_carType->addItems(members::carTypes);
    m_carType->setCurrentIndex(0);
    m_prepaidEdit =
        members::forms::lineEdit(QStringLiteral("edtPrepaid"), QStringLiteral("0"), this);
    const auto [confirm, cancel] = kit::confirmAndCancel(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(title, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("会员姓名："), this), 1, 0);
    grid->addWidget(m_name, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("车型："), this), 2, 0);
    grid->addWidget(m_carType, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("预付金："), this), 3, 0);
    grid->addWidget(m_prepaidEdit, 3, 1, 1, 2);
    grid->addWidget(confirm, 4, 1);
    grid->addWidget(cancel, 4, 2);
    connect(confirm, &QPushButton::clicked, this, &Thy_tempadd_frm::btnConfirmClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Thy_tempadd_frm::setCustomerName(const QString& name)
{
    m_name->setText(name);
}

QString Thy_tempadd_frm::customerName() const
{
    return m_name->text();
}

QString Thy_tempadd_frm::carType() const
{
    return m_carType->currentText();
}

void Thy_tempadd_frm::btnConfirmClick()
{
    // The bill starts from this amount, so only a plain amount of 0 or more goes.
    const QString text = m_prepaidEdit->text().trimmed();
    // An emptied box is a valid 0, not a missing number; only text that parseNumber can't read
    // leaves amount without a value.
    const std::optional<double> amount = text.isEmpty() ? 0.0 : kit::parseNumber(text);
    if (!amount || *amount < 0) {
        // Refused text stays in the box and the dialog stays open, with m_prepaid as it was.
        kit::messenger().warn(kit::numberRefusal(text, prepaidInvalid));
        m_prepaidEdit->setFocus();
        return;
    }
    // Stored before accept() so the value is in place when the caller resumes; 12.34567 becomes
    // 12.3457.
    m_prepaid = money::round4(*amount);
    accept();
}
