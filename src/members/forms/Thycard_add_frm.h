#pragma once

#include "members/CardKinds.h"

#include <QDialog>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QLineEdit;

// The card-kind editor "会员卡增加": adds a kind, or changes the one it was
// given. Confirming checks and saves; the dialog closes only when saved.
class Thycard_add_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Thycard_add_frm(std::optional<members::CardKind> stored, QWidget* parent = nullptr);

    members::CardKindInput input() const;
    // The key of the kind saved, once the dialog was accepted.
    int savedId() const { return m_savedId; }

public Q_SLOTS:
    void btnOkClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showRow(const members::CardKind& kind);
    void discountModeChanged();

    std::optional<members::CardKind> m_stored;
    QLineEdit* m_name;
    QLineEdit* m_rate;
    QButtonGroup* m_remainder;
    QLineEdit* m_lower;
    QLineEdit* m_upper;
    QButtonGroup* m_discountMode;
    QGroupBox* m_discountBox;
    QLineEdit* m_serviceDiscount;
    QLineEdit* m_stockDiscount;
    int m_savedId = 0;
};
