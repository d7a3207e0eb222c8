/*
 * Leads the operator through four pages: choose a file, look over its first sheet, map columns to
 * fields, run the import. The button handler of a page does that step's work and then turns the
 * page, while a refusal leaves it in place. The first step fills m_sheet and m_titles and the
 * third m_mapping; the fourth hands sheet and mapping to runImport, then lists the rows whose id
 * is above the highest one noted beforehand. m_importing keeps the dialog open while runImport
 * works.
 */
#include "workbook/forms/ImportWizard.h"

#include "core/SqlError.h"
#include "core/Statement.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Messenger.h"
#include "kit/forms/FileDialogs.h"
#include "kit/forms/PlainButton.h"
#include "workbook/WorkbookReader.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

const QString fileMissing = QStringLiteral("不存在该文件，请从新选择");
const QString noTitleRow = QStringLiteral("该工作表第一行没有标题，不能导入");

} // namespace

// The preview: the row number, then the sheet's cells, read straight from
// the sheet so a large one costs no copy.
class ImportWizard::SheetModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Only the pointer is kept, so the sheet must outlive its use here. The reset makes attached
    // views ask for the size and cells again.
    void setSheet(const workbook::Sheet* sheet)
    {
        beginResetModel();
        m_sheet = sheet;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Qt passes a valid parent to ask for the children of a cell; a flat table has none and
        // must answer 0.
        return parent.isValid() || !m_sheet ? 0 : m_sheet->rowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        // One more than the sheet has, for the row number in front.
        return parent.isValid() || !m_sheet ? 0 : m_sheet->columnCount() + 1;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !m_sheet)
            return {};
        // Not shifted by one: the title row shows 0, so data rows count from 1.
        if (index.column() == 0)
            return index.row();
        return m_sheet->text(index.row(), index.column() - 1);
    }
    // The sheet's columns under Excel's letters, so the operator finds them
    // in the workbook.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        if (section == 0)
            return QStringLiteral("序号");
        QString letters;
        // Letters have no zero digit, hence n - 1 in both places: section 28 gives 27 % 26 = 1, a
        // B, then n = 27 / 26 = 1 gives an A, so "AB". Section 1 is A because section 0 is the row
        // number.
        for (int n = section; n > 0; n = (n - 1) / 26)
            letters.prepend(QChar(u'A' + (n - 1) % 26));
        return letters;
    }

private:
    const workbook::Sheet* m_sheet = nullptr;
};

ImportWizard::ImportWizard(const QString& caption, QList<workbook::ImportField> fields,
                           QStringList required, Target target, QWidget* parent)
    : QDialog(parent), m_fields(std::move(fields)), m_required(std::move(required)),
      m_target(std::move(target))
{
    setWindowTitle(caption);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // The order of these calls fixes the page indexes 0 to 3 that step() returns and the button
    // handlers set.
    m_pages->addWidget(buildFilePage());
    m_pages->addWidget(buildPreviewPage());
    m_pages->addWidget(buildMappingPage());
    m_pages->addWidget(buildImportPage());
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_status);
    resize(760, 520);
}

ImportWizard::~ImportWizard() = default;

int ImportWizard::step() const
{
    return m_pages->currentIndex();
}

void ImportWizard::setStatusText(const QString& text)
{
    m_status->setText(text);
    // Hidden while empty, so the label takes no room in the layout.
    m_status->setVisible(!text.isEmpty());
}

// Builds the frame the four pages share. `body` and `next` may come with another parent: the
// layouts move them to the new page, which owns them from then on.
QWidget* ImportWizard::page(const QString& title, const QString& prompt, QWidget* body,
                            QPushButton* next)
{
    auto* page = new QWidget(this);
    auto* heading = new QLabel(QStringLiteral("<b>%1</b>").arg(title), page);
    // Runs before the new page is added, so count() covers the earlier ones only: the first page
    // gets btnExit1, the fourth btnExit4.
    auto* exit =
        kit::plainButton(page, {.objectName = QStringLiteral("btnExit%1").arg(m_pages->count() + 1),
                                .caption = QStringLiteral("退出")});
    // reject is virtual, so the click reaches the override below and does nothing during an
    // import.
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(next);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading);
    layout->addWidget(new QLabel(prompt, page));
    layout->addWidget(body, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget* ImportWizard::buildFilePage()
{
    auto* body = new QWidget(this);
    m_path = new QLineEdit(body);
    m_path->setObjectName(QStringLiteral("RzButtonEdit1"));
    auto* browse = new QToolButton(body);
    browse->setObjectName(QStringLiteral("btnBrowse"));
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, &ImportWizard::browseClick);
    auto* row = new QHBoxLayout;
    row->addWidget(m_path, 1);
    row->addWidget(browse);
    auto* layout = new QVBoxLayout(body);
    layout->addLayout(row);
    layout->addStretch(1);
    auto* next = kit::plainButton(
        this, {.objectName = QStringLiteral("RzBitBtn8"), .caption = QStringLiteral("下一步")});
    connect(next, &QPushButton::clicked, this, &ImportWizard::RzBitBtn8Click);
    return page(QStringLiteral("第一步"), QStringLiteral("选择导入文件路径："), body, next);
}

QWidget* ImportWizard::buildPreviewPage()
{
    m_preview = new QTableView(this);
    m_preview->setObjectName(QStringLiteral("previewGrid"));
    // The view is given as parent because setModel does not take ownership.
    m_previewModel = new SheetModel(m_preview);
    m_preview->setModel(m_previewModel);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->verticalHeader()->hide();
    auto* next = kit::plainButton(
        this, {.objectName = QStringLiteral("RzBitBtn1"), .caption = QStringLiteral("下一步")});
    connect(next, &QPushButton::clicked, this, &ImportWizard::RzBitBtn1Click);
    return page(QStringLiteral("第二步"), QStringLiteral("选择下一步导入上表数据"), m_preview,
                next);
}

QWidget* ImportWizard::buildMappingPage()
{
    // Starts without rows; fillMappingEditor adds them once the titles of a sheet are known.
    m_mappingGrid = new QTableWidget(0, 2, this);
    m_mappingGrid->setObjectName(QStringLiteral("mappingGrid"));
    m_mappingGrid->setHorizontalHeaderLabels(
        {QStringLiteral("导入Excel字段"), QStringLiteral("对应数据库字段")});
    m_mappingGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_mappingGrid->verticalHeader()->hide();
    m_mappingGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* next = kit::plainButton(
        this, {.objectName = QStringLiteral("RzBitBtn2"), .caption = QStringLiteral("下一步")});
    connect(next, &QPushButton::clicked, this, &ImportWizard::RzBitBtn2Click);
    return page(QStringLiteral("第三步"), QStringLiteral("请选择对应字段："), m_mappingGrid, next);
}

QWidget* ImportWizard::buildImportPage()
{
    auto* body = new QWidget(this);
    m_progress = new QProgressBar(body);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setValue(0);
    m_result = new QTableWidget(body);
    m_result->setObjectName(QStringLiteral("resultGrid"));
    m_result->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_progress);
    layout->addWidget(m_result, 1);
    m_import = kit::plainButton(
        this, {.objectName = QStringLiteral("RzBitBtn7"), .caption = QStringLiteral("导入")});
    connect(m_import, &QPushButton::clicked, this, &ImportWizard::RzBitBtn7Click);
    return page(QStringLiteral("第四步"), QStringLiteral("导入进度："), body, m_import);
}

void ImportWizard::browseClick()
{
    const kit::FileChoice choice = kit::fileDialogs().openFile(
        this, QStringLiteral("打开"), QFileInfo(m_path->text()).path(), {workbook::fileFilter});
    if (!choice.cancelled())
        m_path->setText(choice.path);
}

void ImportWizard::RzBitBtn8Click()
{
    // Asked before the path is looked at, so this refusal comes ahead of any work on the file.
    if (const QString refusal = refusalBeforeReading(); !refusal.isEmpty()) {
        kit::messenger().show(refusal);
        return;
    }
    const QString path = m_path->text().trimmed();
    // isFile also turns down folders, which would pass a mere test for existence.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        kit::messenger().show(fileMissing);
        return;
    }
    core::Result<workbook::Sheet> read = workbook::readFirstSheet(path);
    if (!read) {
        core::showOutcome(read.outcome());
        return;
    }
    // The titles label the columns in the mapping step, so a blank first row ends the attempt
    // here.
    if (read->rowCount() == 0 || read->rowIsBlank(0)) {
        kit::messenger().show(noTitleRow);
        return;
    }
    // Replaced only after the checks have passed; a refused file leaves the earlier sheet and
    // titles in place.
    m_sheet = std::move(read.value());
    m_titles.clear();
    // Runs over the sheet's full width, so a column without a title gets an empty entry and can
    // still be mapped.
    for (int c = 0; c < m_sheet.columnCount(); ++c)
        m_titles << m_sheet.text(0, c);
    m_previewModel->setSheet(&m_sheet);
    m_pages->setCurrentIndex(1);
}

void ImportWizard::RzBitBtn1Click()
{
    // Rebuilt each time this step is taken, so the boxes fit the current sheet and start without a
    // choice.
    fillMappingEditor();
    m_pages->setCurrentIndex(2);
}

void ImportWizard::fillMappingEditor()
{
    // One row per sheet column, by its position: two columns may share a
    // title, or have none.
    m_mappingGrid->setRowCount(int(m_titles.size()));
    for (int row = 0; row < m_titles.size(); ++row) {
        // The table owns its items and cell widgets and deletes the ones that new ones replace.
        m_mappingGrid->setItem(row, 0, new QTableWidgetItem(m_titles[row]));
        auto* choice = new QComboBox(m_mappingGrid);
        choice->setObjectName(QStringLiteral("fieldChoice%1").arg(row));
        // The empty first entry is the default: a column left on it yields an empty key, which
        // checkMapping passes over.
        choice->addItem(QString(), QString());
        for (const workbook::ImportField& field : m_fields)
            choice->addItem(field.caption, field.key);
        m_mappingGrid->setCellWidget(row, 1, choice);
    }
}

void ImportWizard::RzBitBtn2Click()
{
    QStringList chosen;
    for (int row = 0; row < m_mappingGrid->rowCount(); ++row) {
        const auto* choice = qobject_cast<QComboBox*>(m_mappingGrid->cellWidget(row, 1));
        // An entry is added even without a box. The position in `chosen` is the sheet column, and
        // a gap would shift later fields to the wrong one.
        chosen << (choice ? choice->currentData().toString() : QString());
    }
    core::Result<workbook::Mapping> mapping = workbook::checkMapping(m_fields, chosen, m_required);
    if (!mapping) {
        // An earlier mapping must not survive a refusal, because RzBitBtn7Click takes a set
        // m_mapping as ready to import.
        m_mapping.reset();
        kit::messenger().show(mapping.message());
        return;
    }
    m_mapping = mapping.value();
    m_progress->setValue(0);
    m_pages->setCurrentIndex(3);
}

void ImportWizard::RzBitBtn7Click()
{
    if (!m_mapping)
        return;
    // Prevents a second start during the run. This method enables the button again only after a
    // failure, so a sheet that went in is not offered for import once more.
    m_import->setEnabled(false);
    // The title row is not counted: 10 sheet rows give the range 0 to 9. The minimum of 1 matters
    // because Qt shows a 0 to 0 range as a busy indicator.
    m_progress->setRange(0, std::max(1, m_sheet.rowCount() - 1));
    m_progress->setValue(0);
    const auto progress = [this](int done) {
        m_progress->setValue(done);
        // Repaint now and then without taking the operator's clicks, so
        // nothing closes the wizard halfway.
        if (done % 500 == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The highest id before the import, which showAddedRows uses as its lower bound; read
    // afterwards, it would hide the new rows. It stays 0 for an empty table or a failed query.
    qint64 lastId = 0;
    try {
        core::Statement last(
            dm().database(),
            QStringLiteral("select coalesce(max(id), 0) from %1").arg(m_target.table));
        last.run();
        lastId = last.query().next() ? last.query().value(0).toLongLong() : 0;
    } catch (const core::SqlError&) {
        // Only the grid of step four needs it; the import says what is wrong.
    }
    // `progress` processes events while runImport works, so closeEvent and reject test this flag
    // to keep the wizard and its sheet alive.
    m_importing = true;
    const core::Result<int> added = runImport(m_sheet, *m_mapping, m_fields, progress);
    m_importing = false;
    if (!added) {
        // Nothing was stored, so the operator may mend the workbook and try again.
        core::showOutcome(added.outcome());
        m_progress->setValue(0);
        m_import->setEnabled(true);
        return;
    }
    // Fills the bar even if no row was reported, as can happen with a title row alone.
    m_progress->setValue(m_progress->maximum());
    showAddedRows(lastId);
    kit::messenger().show(QStringLiteral("数据导入成功"));
    imported();
}

void ImportWizard::closeEvent(QCloseEvent* event)
{
    // Catches closing through the window itself; reject does the same for Escape and the exit
    // buttons.
    if (m_importing)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void ImportWizard::reject()
{
    if (!m_importing)
        QDialog::reject();
}

void ImportWizard::showAddedRows(qint64 afterId)
{
    const QStringList& columns = m_target.shownColumns;
    QStringList titles;
    for (const QString& column : columns)
        titles << dm().settings().readString(m_target.section, column, column);
    // clear() drops items and headers but keeps the table's size, so columns and rows are set
    // anew. The labels follow the column count, since they fill only columns that exist.
    m_result->clear();
    m_result->setColumnCount(int(columns.size()));
    m_result->setHorizontalHeaderLabels(titles);
    m_result->setRowCount(0);
    try {
        // Names of columns and tables cannot be bound as parameters, so they go into the text;
        // only the id is bound.
        core::Statement added(dm().database(),
                              QStringLiteral("select %1 from %2 where id > ? order by id")
                                  .arg(columns.join(QLatin1Char(',')), m_target.table));
        added.run({afterId});
        for (int r = 0; added.query().next(); ++r) {
            m_result->insertRow(r);
            for (int c = 0; c < columns.size(); ++c)
                m_result->setItem(r, c, new QTableWidgetItem(added.query().value(c).toString()));
        }
    } catch (const core::SqlError& error) {
        // The import has already succeeded at this point, so a failure here costs only the list on
        // the page.
        kit::messenger().error(error.text());
    }
}
