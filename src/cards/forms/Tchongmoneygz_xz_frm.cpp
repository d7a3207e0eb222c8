/*
 * Edits one bonus rule, starting blank or from the stored rule it is given. Confirming runs the
 * input checks in refusal, copies the boxes into a BonusRule and passes it to saveRule; a refusal
 * or failed save leaves the dialog open with the typed text. After a save the key is kept in
 * m_savedId and the dialog accepts, which tells the caller to read its list again.
 */
#include "cards/forms/Tchongmoneygz_xz_frm.h"

#include "core/SmsQueue.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/SharedForms.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Messenger.h"
#include "kit/NumberParse.h"
#include "kit/forms/PlainButton.h"
#include "members/forms/Controls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using members::forms::lineEdit;

Tchongmoneygz_xz_frm::Tchongmoneygz_xz_frm(cards::BonusTable table,
                                           std::optional<cards::BonusRule> stored, QWidget* parent)
    : QDialog(parent), m_table(table), m_stored(std::move(stored))
{
    setObjectName(QStringLiteral("chongmoneygz_xz_frm"));
    setWindowTitle(QStringLiteral("充值规则"));
    const bool ratio = table == cards::BonusTable::Ratio;

    m_number = lineEdit(QStringLiteral("edtNumber"), {}, this);
    // Hidden from the operator; it carries the rule's number from showRule to btnOkClick.
    m_number->setVisible(false);
    m_lower = lineEdit(QStringLiteral("edtLower"), {}, this);
    m_upper = lineEdit(QStringLiteral("edtUpper"), {}, this);
    m_value = lineEdit(QStringLiteral("edtValue"), {}, this);
    m_cardKind = new QComboBox(this);
    m_cardKind->setObjectName(QStringLiteral("cbCardKind"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("充值下限："), m_lower);
    fields->addRow(QStringLiteral("充值上限："), m_upper);
    fields->addRow(ratio ? QStringLiteral("赠送比率：") : QStringLiteral("赠送金额："), m_value);
    if (ratio) {
        auto* note = new QLabel(QStringLiteral("例0.1表示赠送10%"), this);
        note->setObjectName(QStringLiteral("lblRatioNote"));
        fields->addRow(QString(), note);
    }
    fields->addRow(QStringLiteral("会员卡种类："), m_cardKind);

    const auto [ok, cancel] = kit::confirmAndCancel(this, {.confirm = QStringLiteral("btnOk")});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // Each item carries the card kind's ID as its data, which showRule searches and btnOkClick
    // saves. If the query leaves the box empty, no kind can be chosen and refusal blocks the save.
    try {
        Shared::FillComboFromQuery(dm(), m_cardKind,
                                   QStringLiteral("select KaLeiXing,ID from HYCard order by ID"),
                                   QStringLiteral("KaLeiXing"), QStringLiteral("ID"));
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    // A new rule waits for its card kind to be chosen.
    m_cardKind->setCurrentIndex(-1);
    // Has to follow the filling of the box and the reset to -1, since showRule selects the card
    // kind among the items.
    if (m_stored)
        showRule(*m_stored);

    connect(ok, &QPushButton::clicked, this, &Tchongmoneygz_xz_frm::btnOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tchongmoneygz_xz_frm::showRule(const cards::BonusRule& rule)
{
    m_number->setText(rule.number);
    m_lower->setText(sms::amountText(rule.lower));
    m_upper->setText(sms::amountText(rule.upper));
    m_value->setText(sms::amountText(rule.value));
    // The id is compared as text. A card kind that no longer exists gives -1, so nothing is
    // selected and the operator must choose a kind before saving.
    m_cardKind->setCurrentIndex(m_cardKind->findData(QString::number(rule.cardKindId)));
}

QString Tchongmoneygz_xz_frm::refusal() const
{
    if (m_cardKind->currentIndex() < 0)
        return QStringLiteral("请选择卡类型");
    // The band against the other rules is judged by the save itself.
    return cards::ruleInputRefusal(m_table, m_lower->text(), m_upper->text(), m_value->text());
}

void Tchongmoneygz_xz_frm::btnOkClick()
{
    const QString refused = refusal();
    if (!refused.isEmpty()) {
        kit::messenger().show(refused);
        return;
    }
    // Starting from the stored rule keeps those of its fields that have no box here; a new rule
    // starts from the defaults.
    cards::BonusRule rule = m_stored.value_or(cards::BonusRule{});
    rule.number = m_number->text();
    rule.lower = kit::numberOr(m_lower->text().trimmed());
    rule.upper = kit::numberOr(m_upper->text().trimmed());
    // A ratio is passed on as the fraction typed: 0.1, meaning 10%, stays 0.1.
    rule.value = kit::numberOr(m_value->text().trimmed());
    rule.cardKindId = m_cardKind->currentData().toInt();
    const core::Result<int> saved = cards::saveRule(dm().database(), m_table, rule);
    if (!saved) {
        core::showOutcome(saved.outcome());
        return;
    }
    // Set before accept, so savedId already answers when the dialog returns to its caller.
    m_savedId = saved.value();
    accept();
}
