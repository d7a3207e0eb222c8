#pragma once

#include "cards/RechargeRules.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;

// The rule dialog "充值规则": adds a bonus rule to one table, or changes the
// rule it was given. Confirming checks and saves; the dialog closes only
// when the rule is saved.
class Tchongmoneygz_xz_frm : public QDialog
{
    Q_OBJECT
public:
    Tchongmoneygz_xz_frm(cards::BonusTable table, std::optional<cards::BonusRule> stored,
                         QWidget* parent = nullptr);

    // The key of the rule saved, once the dialog was accepted.
    int savedId() const { return m_savedId; }

public Q_SLOTS:
    void btnOkClick();

private:
    // The first check of the typed rule that refuses it, or an empty text;
    // the band check follows in the save.
    QString refusal() const;
    void showRule(const cards::BonusRule& rule);

    cards::BonusTable m_table;
    std::optional<cards::BonusRule> m_stored;
    QLineEdit* m_number;
    QLineEdit* m_lower;
    QLineEdit* m_upper;
    QLineEdit* m_value;
    QComboBox* m_cardKind;
    int m_savedId = 0;
};
