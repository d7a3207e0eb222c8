/*
 * Asks for the price and quantity of one line and closes as accepted only when neither is
 * negative. The caller reads both figures from the boxes after the dialog has closed, so no
 * separate result is kept.
 */
#include "purchasing/forms/Tjh_xz_frm.h"

#include "kit/Messenger.h"
#include "kit/NumberParse.h"
#include "purchasing/StockDocument.h"
#include "sales/NumberText.h"
#include "sales/forms/AmountBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The quantity starts at 1, so confirming at once takes one unit at the price passed in.
Tjh_xz_frm::Tjh_xz_frm(double price, QWidget* parent) : EnterDialog(parent)
{
    setObjectName(QStringLiteral("jh_xz_frm"));
    setWindowTitle(QStringLiteral("进货选择"));
    setMinimumWidth(260);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    m_price = forms::amountBox(this, "edtdanjia");
    m_quantity = forms::amountBox(this, "edtshuliang");
    m_price->setText(sales::plainNumber(price));
    m_quantity->setText(QStringLiteral("1"));
    fields->addRow(QStringLiteral("进价："), m_price);
    fields->addRow(QStringLiteral("数量："), m_quantity);
    layout->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    const auto [confirm, cancel] =
        confirmAndCancel([this] { btnConfirmClick(); }, [this] { reject(); });
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

double Tjh_xz_frm::price() const
{
    return kit::numberOr(m_price->text());
}

double Tjh_xz_frm::quantity() const
{
    return kit::numberOr(m_quantity->text());
}

// Zero passes, and so does text that is no number, because it reads as 0. With "-3" in either box
// the message appears and the dialog stays open with its input.
void Tjh_xz_frm::btnConfirmClick()
{
    // The boxes keep signs out; a figure pasted past them is refused here too.
    if (price() < 0 || quantity() < 0) {
        kit::messenger().show(purchasing::badFigure);
        return;
    }
    accept();
}
