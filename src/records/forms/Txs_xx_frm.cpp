/*
 * Shows one sale or one return in a dialog, with m_kind choosing the captions, the extra panel and
 * the buttons. The constructor builds the widgets first and then calls load(), which reads the
 * header and the lines and fills the boxes through showHeader(). Printing and designing both go
 * through prepareSlip(), which joins a newly read header, the grid's lines and a few named values
 * into a report.
 */
#include "records/forms/Txs_xx_frm.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "grid/ListGrid.h"
#include "grid/ListPrinting.h"
#include "grid/SetupGrid.h"
#include "kit/Clock.h"
#include "kit/Formats.h"
#include "kit/Messenger.h"
#include "kit/Money.h"
#include "kit/forms/PlainButton.h"
#include "report/Report.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace
{
const QString kSlipTemplate = QStringLiteral("report\\提货单查看详细.fr3");

bool isReturn(records::DetailKind kind)
{
    return kind == records::DetailKind::Return;
}
} // namespace

Txs_xx_frm::Txs_xx_frm(int saleId, QWidget* parent)
    : Txs_xx_frm(saleId, records::DetailKind::Sale, parent)
{
}

// Both public ways in end here: a sale through the constructor above, a return through
// Tkhth_xx_frm. m_kind is set before the body runs, as the build methods depend on it.
Txs_xx_frm::Txs_xx_frm(int saleId, records::DetailKind kind, QWidget* parent)
    : QDialog(parent), m_saleId(saleId), m_kind(kind)
{
    setObjectName(isReturn(kind) ? QStringLiteral("khth_xx_frm") : QStringLiteral("xs_xx_frm"));
    setWindowTitle(isReturn(kind) ? QStringLiteral("客户退货查看详细")
                                  : QStringLiteral("销售明细"));
    m_lines = new grid::ListGrid(this);
    m_lines->setObjectName(QStringLiteral("DBGridEh1"));
    m_lines->setColumns(records::saleLineColumns());

    auto* top = new QHBoxLayout;
    top->addWidget(buildHeader(), 1);
    // For a return, m_billNumber, m_rating and m_photo stay null, so code that touches them has to
    // test the kind first.
    if (!isReturn(kind))
        top->addWidget(buildSaleExtras());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_lines, 1);
    layout->addWidget(buildButtons());
    resize(860, 600);

    // Has to follow the build calls, because showHeader() writes straight into the boxes they
    // create.
    load();
    // The key starts with the form's object name: a sale passes "xs_xx_frmDBGrideh1", a return
    // "khth_xx_frmDBGrideh1". Renaming the form changes the key.
    DM_pas::SetupGrid(m_lines, objectName() + QStringLiteral("DBGrideh1"));
}

// The box is passed as a reference to the member pointer, so the new widget lands in the member
// that showHeader() fills later.
void Txs_xx_frm::addBox(QFormLayout* form, QLineEdit*& box, const char* objectName,
                        const QString& caption)
{
    box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setReadOnly(true);
    // Enter walks through the boxes as the operator reads them.
    connect(box, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    form->addRow(caption, box);
}

QWidget* Txs_xx_frm::buildHeader()
{
    auto* panel = new QWidget(this);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    addBox(left, m_cardNo, "edtCardNo", QStringLiteral("会员卡号："));
    addBox(left, m_memberName, "edtMemberName", QStringLiteral("会员姓名："));
    addBox(left, m_cardDate, "edtCardDate", QStringLiteral("办卡日期："));
    addBox(left, m_phone, "edtPhone", QStringLiteral("会员电话："));
    addBox(left, m_address, "edtAddress", QStringLiteral("会员地址："));
    addBox(right, m_area, "edtArea", QStringLiteral("描述："));
    addBox(right, m_description, "edtDescription",
           isReturn(m_kind) ? QStringLiteral("退货描述：") : QStringLiteral("消费描述："));
    addBox(right, m_amount, "edtAmount", QStringLiteral("金额："));
    addBox(right, m_points, "edtPoints",
           isReturn(m_kind) ? QStringLiteral("减去积分：") : QStringLiteral("积分："));
    m_boughtOn = new QDateEdit(kit::clock().today(), this);
    m_boughtOn->setObjectName(QStringLiteral("DateTimePicker1"));
    m_boughtOn->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_boughtOn->setEnabled(false);
    right->addRow(QStringLiteral("购买日期："), m_boughtOn);

    // The shop's own sale fields are named in the settings; the sale detail
    // keeps them out of sight, as it does the handler's name and commission.
    auto* others = new QHBoxLayout;
    // For i = 2 this reads "other2" from the section "spother", falls back to "自定义项2", adds the
    // colon and names the label "lblOther2".
    for (int i = 1; i <= 4; ++i) {
        const QString key = QStringLiteral("other%1").arg(i);
        auto* label = new QLabel(dm().settings().readString(QStringLiteral("spother"), key,
                                                            QStringLiteral("自定义项%1").arg(i)) +
                                     QStringLiteral(":"),
                                 this);
        label->setObjectName(QStringLiteral("lblOther%1").arg(i));
        label->hide();
        others->addWidget(label);
    }
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left);
    layout->addLayout(right);
    layout->addLayout(others);
    return panel;
}

// Called for sales alone. It creates the three widgets that showHeader() and showPhoto() fill
// after their test for a return.
QWidget* Txs_xx_frm::buildSaleExtras()
{
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 0, 0, 0);
    m_billNumber = new QLineEdit(this);
    m_billNumber->setObjectName(QStringLiteral("edtKeHZDH"));
    // The bill number may be corrected for a printout; nothing is saved.
    m_billNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this));
    form->addRow(QStringLiteral("单号："), m_billNumber);
    m_rating = new QComboBox(this);
    m_rating->setObjectName(QStringLiteral("cmbKeHPJ"));
    m_rating->addItems(records::saleRatings());
    // Adding items to an empty combo box selects the first one; -1 clears that, so no rating shows
    // before the header is read.
    m_rating->setCurrentIndex(-1);
    m_rating->setEnabled(false);
    form->addRow(QStringLiteral("客户评价："), m_rating);
    m_photo = new QLabel(this);
    m_photo->setObjectName(QStringLiteral("imgFaXPhoto"));
    // The fixed size already holds while the constructor runs, before the dialog is laid out, so
    // showPhoto() can scale to it.
    m_photo->setFixedSize(160, 160);
    m_photo->setAlignment(Qt::AlignCenter);
    m_photo->setFrameShape(QFrame::Box);
    form->addRow(QStringLiteral("本次发型"), m_photo);
    return panel;
}

QWidget* Txs_xx_frm::buildButtons()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    auto button = [bar](const char* name, const char* caption) {
        return kit::plainButton(
            bar, {.objectName = QString::fromLatin1(name), .caption = QString::fromUtf8(caption)});
    };
    // A return gets a close button and leaves here, so the print and design slots are not
    // connected for it.
    if (isReturn(m_kind)) {
        QPushButton* close = button("btnClose", "关闭");
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
        row->addWidget(close);
        return bar;
    }
    QPushButton* print = button("btnPrint", "打印");
    QPushButton* design = button("btnDesign", "打印设计");
    QPushButton* cancel = button("btnCancel", "取消");
    connect(print, &QPushButton::clicked, this, &Txs_xx_frm::btnPrintClick);
    connect(design, &QPushButton::clicked, this, &Txs_xx_frm::btnDesignClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(print);
    row->addWidget(design);
    row->addWidget(cancel);
    return bar;
}

// Reads the header and the lines in one try block, so an SqlError from either gives one message
// and leaves the boxes blank. That holds even when the header was read and the lines then failed.
void Txs_xx_frm::load()
{
    // Key 0 is a form without a sale.
    if (m_saleId == 0)
        return;
    try {
        m_header = records::readSaleHeader(dm().database(), m_saleId, m_kind);
        const grid::Statement lines = records::saleLinesQuery(m_saleId, m_kind);
        m_lines->open(dm().database(), lines.sql, lines.binds);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
        return;
    }
    // When no header was found the boxes stay empty, while the grid keeps what the lines statement
    // returned.
    if (m_header.found)
        showHeader();
}

void Txs_xx_frm::showHeader()
{
    m_cardNo->setText(m_header.cardNo);
    m_memberName->setText(m_header.memberName);
    m_cardDate->setText(m_header.cardDate.isValid() ? formats::date(m_header.cardDate) : QString());
    m_phone->setText(m_header.phone);
    m_address->setText(m_header.address);
    m_area->setText(m_header.area);
    m_description->setText(m_header.description);
    m_amount->setText(money::format(m_header.amount));
    m_points->setText(QString::number(m_header.points));
    // An invalid date leaves the box on the day it was built with.
    if (m_header.boughtOn.isValid())
        m_boughtOn->setDate(m_header.boughtOn);
    // The widgets below do not exist for a return; going on would use null pointers.
    if (isReturn(m_kind))
        return;
    m_billNumber->setText(m_header.billNumber);
    // The stored rating serves as the position in the list, so the order of records::saleRatings()
    // must match the stored numbers. -1 selects nothing.
    m_rating->setCurrentIndex(m_header.rating);
    showPhoto();
}

void Txs_xx_frm::showPhoto()
{
    // Only a JPEG is a sale's picture; anything else stored there shows nothing.
    QImage picture;
    if (m_header.photo.isEmpty() || !picture.loadFromData(m_header.photo, "JPEG"))
        return;
    // The picture is fitted into 160 × 160 with its proportions kept: 800 × 400 becomes 160 × 80,
    // and a smaller picture is enlarged the same way.
    m_photo->setPixmap(QPixmap::fromImage(picture).scaled(m_photo->size(), Qt::KeepAspectRatio,
                                                          Qt::SmoothTransformation));
}

// Fills the report in the same way for preview and designer. The data is set even when the
// template is missing, and the result speaks for the template alone, not for a header query that
// failed.
bool Txs_xx_frm::prepareSlip(report::Report& slip) const
{
    // A missing slip template gives an empty preview, never a message.
    const bool loaded = slip.load(kSlipTemplate, report::IfMissing::Quiet);
    if (m_saleId != 0) {
        try {
            // The header is queried again, so the slip gets the row as stored at this moment,
            // under the statement's own column names. The lines further down come from the grid as
            // it stands.
            const grid::Statement header = records::saleHeaderQuery(m_saleId, m_kind);
            QSqlQuery query = core::runQuery(dm().database(), header.sql, header.binds);
            slip.setDataset(report::Dataset::fromQuery(QStringLiteral("frxDBDataset1"), query));
        } catch (const core::SqlError& e) {
            // After the message the slip goes on without "frxDBDataset1"; the lines and the named
            // values are still set.
            kit::messenger().error(e.text());
        }
    }
    slip.setDataset(grid::listDataset(*m_lines->model(), QStringLiteral("frxDBDataset2")));
    report::Variables& values = slip.variables();
    values.set(QStringLiteral("会员卡号"), m_cardNo->text());
    values.set(QStringLiteral("会员姓名"), m_memberName->text());
    // The handler, the balance and the points have no box in the dialog, so they come from the
    // header that load() kept.
    values.set(QStringLiteral("经办人"), m_header.staffName);
    values.set(QStringLiteral("可用余额"), m_header.balance);
    values.set(QStringLiteral("可用积分"), m_header.memberPoints);
    return loaded;
}

void Txs_xx_frm::btnPrintClick()
{
    // A new report is made at each click and loads its template again, so nothing carries over
    // from an earlier preview or design.
    report::Report slip;
    prepareSlip(slip);
    slip.preview(this);
}

void Txs_xx_frm::btnDesignClick()
{
    report::Report slip;
    prepareSlip(slip);
    slip.design(this);
}
