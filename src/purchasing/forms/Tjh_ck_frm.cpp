/*
 * Shows stored stock documents in one grid and the lines of the current one in a second, and
 * deletes documents from a menu. The date boxes and the kind feed search, which reopens the
 * document grid and then calls showLines to refresh the other. A click on a document calls
 * showLines alone. Deleting goes through purchasing::deleteDocument and ends in a new search, so
 * both grids are read again from the database.
 */
#include "purchasing/forms/Tjh_ck_frm.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "grid/FormSizing.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/Clock.h"
#include "kit/Messenger.h"
#include "kit/forms/PlainButton.h"
#include "purchasing/DocumentList.h"
#include "purchasing/StockDocument.h"
#include "purchasing/forms/LineColumns.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// Serves as the object name and as the SetupGrid name of the document grid; the lines grid adds
// "_lines" so the two do not share one name.
const QString formName = QStringLiteral("jh_ck_frm");

QDateEdit* datePicker(const char* name, QWidget* parent)
{
    auto* picker = new QDateEdit(kit::clock().today(), parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setCalendarPopup(true);
    return picker;
}
} // namespace

Tjh_ck_frm::Tjh_ck_frm(Tdm& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("进货查看"));
    auto* split = new QSplitter(this);
    auto* list = new QGroupBox(QStringLiteral("进货列表"), split);
    auto* listLayout = new QVBoxLayout(list);
    auto* bar = new QHBoxLayout;
    m_from = datePicker("DateTimePicker1", list);
    m_to = datePicker("DateTimePicker2", list);
    m_kind = new QComboBox(list);
    m_kind->setObjectName(QStringLiteral("cmbjth"));
    // Filling the empty box makes its first entry current, so the form opens on purchases. The
    // texts are the very constants that documentList compares and binds, so they cannot be
    // reworded for display alone.
    m_kind->addItems({purchasing::purchaseKind, purchasing::returnKind, purchasing::bothKinds});
    auto* find = kit::plainButton(
        list, {.objectName = QStringLiteral("btnSearch"), .caption = QStringLiteral("查找")});
    bar->addWidget(new QLabel(QStringLiteral("从："), list));
    bar->addWidget(m_from);
    bar->addWidget(new QLabel(QStringLiteral("到："), list));
    bar->addWidget(m_to);
    bar->addWidget(m_kind);
    bar->addWidget(find);
    bar->addStretch();
    listLayout->addLayout(bar);
    m_documents = new grid::ListGrid(list);
    m_documents->setObjectName(QStringLiteral("DBGridEh1"));
    // The field names must match the columns and aliases that documentList selects, such as zje
    // and zsl for the absolute totals.
    m_documents->setColumns({
        grid::text(QStringLiteral("bianhao"), QStringLiteral("进货单号")),
        grid::text(QStringLiteral("zyxm"), QStringLiteral("职员")),
        grid::date(QStringLiteral("riqi"), QStringLiteral("日期")),
        grid::money(QStringLiteral("zje"), QStringLiteral("总金额")),
        grid::number(QStringLiteral("zsl"), QStringLiteral("总数量")),
        grid::text(QStringLiteral("jth"), QStringLiteral("类型")),
    });
    // bianhao can serve as key because documentList groups by it and gives one row per number.
    m_documents->setKeyField(QStringLiteral("bianhao"));
    m_documents->setFilterMenuVisible(false);
    listLayout->addWidget(m_documents, 1);

    auto* detail = new QGroupBox(QStringLiteral("进货明细"), split);
    auto* detailLayout = new QVBoxLayout(detail);
    m_lines = new grid::ListGrid(detail);
    m_lines->setObjectName(QStringLiteral("DBGridEh2"));
    m_lines->setColumns(purchasing::forms::lineColumns());
    m_lines->setFilterMenuVisible(false);
    detailLayout->addWidget(m_lines, 1);
    split->addWidget(list);
    split->addWidget(detail);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split);

    connect(find, &QPushButton::clicked, this, &Tjh_ck_frm::search);
    // Connected only after the box was filled, so addItems could not start a search before the
    // grids existed.
    connect(m_kind, &QComboBox::currentIndexChanged, this, &Tjh_ck_frm::search);
    connect(m_documents->view(), &QTableView::clicked, this, &Tjh_ck_frm::showLines);
    connect(m_documents->addMenuAction(QStringLiteral("删除")), &QAction::triggered, this,
            &Tjh_ck_frm::deleteDocument);
    // Both date boxes start on today, so this first search lists today's purchases.
    search();
    DM_pas::SetupGrid(m_documents, formName);
    DM_pas::SetupGrid(m_lines, formName + QStringLiteral("_lines"));
    grid::sizeToWorkArea(this);
}

void Tjh_ck_frm::search()
{
    const grid::Statement list =
        purchasing::documentList(m_from->date(), m_to->date(), m_kind->currentText());
    try {
        m_documents->open(m_dm.database(), list.sql, list.binds);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    // Runs after a failed query too. The lines always follow the document grid's current row, so
    // they must be read again whenever that grid has been reopened.
    showLines();
}

// Takes the number from the grid's current row, not from the click, so search can call it as well.
void Tjh_ck_frm::showLines()
{
    const QString number = m_documents->currentValue(QStringLiteral("bianhao")).toString();
    const grid::Statement lines = purchasing::documentLines(number);
    try {
        m_lines->open(m_dm.database(), lines.sql, lines.binds);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
}

void Tjh_ck_frm::deleteDocument()
{
    // With no current row there is no number to delete, and the menu action does nothing.
    if (m_documents->currentSourceRow() < 0)
        return;
    const core::Outcome deleted = purchasing::deleteDocument(
        m_dm, m_documents->currentValue(QStringLiteral("bianhao")).toString());
    core::showOutcome(deleted);
    // Searches again whatever the outcome: if the deletion was refused because the document was
    // already gone, the stale row leaves the list too.
    search();
}
