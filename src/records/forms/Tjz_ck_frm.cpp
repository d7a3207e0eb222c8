/*
 * Lists the payment rows of a range of days, opens the sale behind a row and deletes bills. Dates,
 * payment kind and name go into the statement; the full text is applied after each search in
 * afterSearch(). Menu entries and buttons share showDetails() and deleteBill(), which work on the
 * current row. A row carries two keys: xsid opens the sale, id is passed to the deletion.
 */
#include "records/forms/Tjz_ck_frm.h"

#include "core/Tdm.h"
#include "core/forms/OperatorChecks.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/Messenger.h"
#include "kit/forms/Forms.h"
#include "records/BillRecords.h"
#include "records/forms/RecordButtons.h"
#include "sales/CustomPaymentNames.h"
#include "sales/WriteContext.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

Tjz_ck_frm::Tjz_ck_frm(QWidget* parent) : LookupForm(parent)
{
    setObjectName(QStringLiteral("jz_ck_frm"));
    setWindowTitle(QStringLiteral("会员结账单查看"));
    // Read once at construction, so names changed later appear when the form is next built.
    // value() past the end of the list gives an empty string: with two names, the third column has
    // an empty caption and the access stays valid.
    const QStringList custom = sales::customPaymentNames(dm().settings());
    grid()->setColumns({
        grid::text(QStringLiteral("mingcheng"), QStringLiteral("会员姓名"))
            .footerLabel(QStringLiteral("合计")),
        grid::text(QStringLiteral("hycardno"), QStringLiteral("会员卡号")),
        grid::text(QStringLiteral("cpbianhao"), QStringLiteral("消费描述")),
        grid::date(QStringLiteral("buyriqi"), QStringLiteral("购买日期")),
        grid::text(QStringLiteral("jzlx"), QStringLiteral("结账方式")),
        grid::text(QStringLiteral("KeHZDH"), QStringLiteral("客户账单号")),
        grid::money(QStringLiteral("gkzhifu"), QStringLiteral("顾客支付")).sum(),
        grid::money(QStringLiteral("xianjine"), QStringLiteral("现金")).sum(),
        grid::money(QStringLiteral("zhaoling"), QStringLiteral("找零")).sum(),
        grid::money(QStringLiteral("chuzhika"), QStringLiteral("储值卡")).sum(),
        grid::money(QStringLiteral("daijinequan"), QStringLiteral("代金券")).sum(),
        grid::money(QStringLiteral("xinyongka"), QStringLiteral("信用卡")).sum(),
        grid::text(QStringLiteral("yhkkh"), QStringLiteral("信用卡号")).hidden(),
        grid::money(QStringLiteral("zdingyi1"), custom.value(0)).sum(),
        grid::money(QStringLiteral("zdingyi2"), custom.value(1)).sum(),
        grid::money(QStringLiteral("zdingyi3"), custom.value(2)).sum(),
        grid::money(QStringLiteral("jine"), QStringLiteral("金额")).sum(),
        grid::number(QStringLiteral("jifen"), QStringLiteral("积分")).sum(),
    });
    connect(grid()->addMenuAction(QStringLiteral("查看明细")), &QAction::triggered, this,
            &Tjz_ck_frm::showDetails);
    connect(grid()->addMenuAction(QStringLiteral("删除账单")), &QAction::triggered, this,
            &Tjz_ck_frm::deleteBill);

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cmbJieZFS"));
    m_kind->addItems(records::billKinds());
    m_kind->setCurrentIndex(-1); // nothing chosen counts as "全部"
    // A second box beside the inherited one: searchBox() feeds the statement, this one only the
    // filter in afterSearch().
    m_fullText = new QLineEdit(this);
    m_fullText->setObjectName(QStringLiteral("sEdit1"));
    buttonBar()->addWidget(new QLabel(QStringLiteral("结账方式："), this));
    buttonBar()->addWidget(m_kind);
    buttonBar()->addWidget(new QLabel(QStringLiteral("全文检索："), this));
    buttonBar()->addWidget(m_fullText);
    records::forms::addRecordButtons(
        *this, {QStringLiteral("report\\5_会员消费查看.fr3"), QStringLiteral("5_会员消费查看")},
        {{QStringLiteral("btnDetail"), QStringLiteral("查看明细"), [this] { showDetails(); }},
         {QStringLiteral("btnDelete"), QStringLiteral("删除账单"), [this] { deleteBill(); }}});
}

grid::Statement Tjz_ck_frm::searchQuery() const
{
    // At index -1 currentText() is empty, so the query receives an empty kind until the user picks
    // one.
    return records::billRecordsQuery(fromDate()->date(), toDate()->date(), m_kind->currentText(),
                                     searchBox()->text());
}

void Tjz_ck_frm::afterSearch()
{
    DM_pas::FilterAllStringFields(grid(), m_fullText->text());
}

void Tjz_ck_frm::showDetails()
{
    if (grid()->currentSourceRow() < 0)
        return;
    // Passes xsid, the key of the sale, and not the row's own id, which deleteBill() uses.
    kit::openForm(QStringLiteral("Txs_xx_frm"), window(),
                  {{QStringLiteral("id"), grid()->currentValue(QStringLiteral("xsid"))}});
}

void Tjz_ck_frm::deleteBill()
{
    // The order matters: first a row, then the operator check, then the question. Nothing is
    // written before all three have passed.
    if (grid()->currentSourceRow() < 0 || !checkDelete())
        return;
    // Read once before the deletion, so the question and the deletion use the same name.
    const QString name = grid()->currentValue(QStringLiteral("mingcheng")).toString();
    if (!kit::messenger().confirm(records::saleDeletionQuestion(name), QStringLiteral("确认")))
        return;
    const auto deleted = records::deleteBill(
        sales::writeContext(dm()), grid()->currentValue(QStringLiteral("id")).toInt(), name);
    if (!deleted) {
        // Shows the outcome's message as an error with a single button; the answer is not used.
        kit::messenger().ask(deleted.outcome().message(), QStringLiteral("提示"), kit::Buttons::Ok,
                             kit::Severity::Error);
        // A row gone since is shown gone; after a failure the list stays as it was.
        if (deleted.outcome().message() != records::saleAlreadyDeleted)
            return;
    }
    // Reached after a success and when the bill was already gone. It runs the whole search again.
    search();
}
