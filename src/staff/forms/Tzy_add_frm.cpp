#include "staff/forms/Tzy_add_frm.h"

#include "core/Operator.h"
#include "core/PinyinInitials.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Clock.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The limit of 50 characters holds for typed text and for text set by code alike, because
// QLineEdit cuts whatever is longer.
QLineEdit* box(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(50);
    return edit;
}
} // namespace

Tzy_add_frm::Tzy_add_frm(std::optional<int> id, const std::optional<staff::StaffMember>& stored,
                         QWidget* parent)
    : QDialog(parent), m_id(id)
{
    setObjectName(QStringLiteral("zy_add_frm"));
    const QString caption = m_id ? QStringLiteral("修改职员") : QStringLiteral("增加职员");
    setWindowTitle(caption);
    auto* title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("RzPanel1"));
    title->setAlignment(Qt::AlignCenter);

    m_name = box(this, "edtName");
    m_pinyin = box(this, "edtPinyin");
    m_sex = new QComboBox(this);
    m_sex->setObjectName(QStringLiteral("cmbSex"));
    m_sex->addItems({QStringLiteral("男"), QStringLiteral("女")});
    m_department = new QComboBox(this);
    m_department->setObjectName(QStringLiteral("cmbDepartment"));
    m_department->setEditable(true);
    m_department->setInsertPolicy(QComboBox::NoInsert);
    m_mobile = box(this, "edtMobile");
    m_phone = box(this, "edtPhone");
    m_entryDate = new QDateEdit(this);
    m_entryDate->setObjectName(QStringLiteral("dateEntry"));
    m_entryDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_entryDate->setCalendarPopup(true);
    m_goodsRate = box(this, "edtGoodsRate");
    m_serviceRate = box(this, "edtServiceRate");
    m_helper = new QCheckBox(QStringLiteral("是否小工"), this);
    m_helper->setObjectName(QStringLiteral("chkHelper"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("姓名："), m_name);
    form->addRow(QStringLiteral("简拼："), m_pinyin);
    form->addRow(QStringLiteral("性别："), m_sex);
    form->addRow(QStringLiteral("部门："), m_department);
    form->addRow(QStringLiteral("手机："), m_mobile);
    form->addRow(QStringLiteral("电话："), m_phone);
    form->addRow(QStringLiteral("入职日期："), m_entryDate);
    form->addRow(QStringLiteral("计库存商品提成比率："), m_goodsRate);
    form->addRow(QStringLiteral("不计库存商品提成比率："), m_serviceRate);
    form->addRow(QString(), new QLabel(QStringLiteral("（0.08代表按百分之八提成）"), this));
    form->addRow(QString(), m_helper);

    const auto [confirm, cancel] = kit::confirmAndCancel(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addLayout(buttons);

    try {
        m_department->addItems(staff::departments(dm()));
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    m_department->setCurrentIndex(-1);
    m_entryDate->setDate(kit::clock().today());
    if (stored)
        showMember(*stored);

    connect(m_name, &QLineEdit::editingFinished, this, &Tzy_add_frm::nameLeft);
    connect(confirm, &QPushButton::clicked, this, &Tzy_add_frm::btnConfirmClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tzy_add_frm::showMember(const staff::StaffMember& member)
{
    m_name->setText(member.name);
    m_pinyin->setText(member.pinyin);
    // The sex box is not editable, so a text that matches neither entry leaves the first one
    // chosen. The editable department box takes any text.
    m_sex->setCurrentText(member.sex);
    m_department->setCurrentText(member.department);
    m_mobile->setText(member.mobile);
    m_phone->setText(member.phone);
    if (member.entryDate.isValid())
        m_entryDate->setDate(member.entryDate);
    m_goodsRate->setText(member.goodsRate);
    m_serviceRate->setText(member.serviceRate);
    m_helper->setChecked(member.helper);
}

void Tzy_add_frm::nameLeft()
{
    // Replaces the whole box, including initials corrected by hand, so a correction has to follow
    // the last edit of the name.
    m_pinyin->setText(THzSpell::PinyinInitials(m_name->text()));
}

staff::StaffMember Tzy_add_frm::input() const
{
    staff::StaffMember member;
    member.name = m_name->text();
    member.pinyin = m_pinyin->text();
    member.sex = m_sex->currentText();
    member.department = m_department->currentText();
    member.mobile = m_mobile->text();
    member.phone = m_phone->text();
    member.entryDate = m_entryDate->date();
    member.goodsRate = m_goodsRate->text();
    member.serviceRate = m_serviceRate->text();
    member.helper = m_helper->isChecked();
    return member;
}

void Tzy_add_frm::btnConfirmClick()
{
    // An empty m_id asks for a new row; otherwise that row is changed.
    const core::Result<int> saved = staff::saveStaffMember(dm(), currentOperator(), m_id, input());
    if (!saved) {
        // The dialog stays open with the typed values. A missing name is recognised by its message
        // text, which is why the comparison uses the shared constant staff::nameRequired.
        core::showOutcome(saved.outcome());
        if (saved.message() == staff::nameRequired)
            m_name->setFocus();
        return;
    }
    m_savedId = saved.value();
    accept();
}
