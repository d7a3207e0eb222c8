#include "counts/forms/Txs_chongsp_frm.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/SharedForms.h"
#include "counts/CountPurchase.h"
#include "counts/forms/CountReceipts.h"
#include "grid/ListGrid.h"
#include "grid/SetupGrid.h"
#include "kit/Clock.h"
#include "kit/Formats.h"
#include "kit/Messenger.h"
#include "kit/Money.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"
#include "members/CountStore.h"
#include "sales/forms/Txs_xz_frm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using counts::forms::CountMember;

namespace
{

const QString printSection = QStringLiteral("打印");
const QString copiesKey = QStringLiteral("打印份数");

std::optional<counts::Taken> askWithLineDialog(Tdm& dm, const counts::HeldGroup& group,
                                               QWidget* parent)
{
    Txs_xz_frm dialog(dm, parent);
    dialog.setNote(SaleLineDialog::Note::NewLine);
    sales::SaleLine line;
    line.spbianhao = group.goodsId;
    line.danjia = group.unitPrice;
    line.shuliang = 1;
    line.jine = group.unitPrice;
    line.mingcheng = group.name;
    line.danwei = group.unit;
    line.guige = group.spec;
    dialog.setLine(line);
    dialog.setCountMode(group.goodsId);
    if (kit::runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    const sales::SaleLine taken = dialog.line();
    return counts::Taken{.count = taken.shuliang,
                         .staff = {taken.zyid, taken.zyid2, taken.zyid3},
                         .commission = {taken.zytc, taken.zytc2, taken.zytc3}};
}

} // namespace

Txs_chongsp_frm::Txs_chongsp_frm(Tdm& dm, const CountMember& member, QWidget* parent)
    : EnterDialog(parent), m_dm(dm), m_member(member),
      m_askCount([&dm](const counts::HeldGroup& group, QWidget* p) {
          return askWithLineDialog(dm, group, p);
      })
{
    setObjectName(QStringLiteral("xs_chongsp_frm"));
    setWindowTitle(QStringLiteral("会员计次消费"));
    resize(900, 680);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(counts::forms::memberBox(dm, member, this));
    layout->addWidget(buildHeader());

    auto* storedBox = new QGroupBox(QStringLiteral("会员存储商品"), this);
    auto* storedLayout = new QVBoxLayout(storedBox);
    m_stored = new grid::ListGrid(storedBox);
    m_stored->setObjectName(QStringLiteral("DBGridEh1"));
    m_stored->setColumns({
        grid::text(QStringLiteral("mingcheng"), QStringLiteral("商品名称")),
        grid::text(QStringLiteral("danwei"), QStringLiteral("单位")),
        grid::text(QStringLiteral("guige"), QStringLiteral("规格")),
        grid::text(QStringLiteral("xinghao"), QStringLiteral("条形码")),
        grid::number(QStringLiteral("tempsl"), QStringLiteral("剩余数量")),
        grid::money(QStringLiteral("danjia"), QStringLiteral("单价")),
    });
    storedLayout->addWidget(m_stored);
    layout->addWidget(storedBox, 1);
    connect(m_stored, &grid::ListGrid::rowActivated, this, &Txs_chongsp_frm::DBGridEh1DblClick);

    auto* linesBox = new QGroupBox(QStringLiteral("会员消费存储商品"), this);
    auto* linesLayout = new QVBoxLayout(linesBox);
    m_lineGrid = new grid::ListGrid(linesBox);
    m_lineGrid->setObjectName(QStringLiteral("DBGridEh2"));
    m_lineGrid->setColumns({
        grid::text(QStringLiteral("mingcheng"), QStringLiteral("商品名称"))
            .footerLabel(QStringLiteral("合计")),
        grid::text(QStringLiteral("danwei"), QStringLiteral("单位")),
        grid::text(QStringLiteral("guige"), QStringLiteral("规格")),
        grid::text(QStringLiteral("xinghao"), QStringLiteral("条形码")),
        grid::number(QStringLiteral("shuliang"), QStringLiteral("消费数量")).sum(),
        grid::money(QStringLiteral("danjia"), QStringLiteral("单价")),
        grid::money(QStringLiteral("jine"), QStringLiteral("合价")).sum(),
        grid::number(QStringLiteral("sysl"), QStringLiteral("剩余次数")),
    });
    connect(m_lineGrid->addMenuAction(QStringLiteral("删除")), &QAction::triggered, this,
            &Txs_chongsp_frm::N1Click);
    linesLayout->addWidget(m_lineGrid);
    layout->addWidget(linesBox, 1);
    layout->addWidget(buildButtons());

    Shared::FillHandlerPicker(dm, m_handler, m_staffIds);
    DM_pas::SetupGrid(m_stored, QStringLiteral("xs_chongsp_frm"));
    DM_pas::SetupGrid(m_lineGrid, QStringLiteral("xs_chongsp_frm2"));
    loadStoredGoods();
    showLines();
}

QWidget* Txs_chongsp_frm::buildHeader()
{
    auto* box =
        new QGroupBox(QStringLiteral("在此填写好消费的数量，双击会员存储商品，进行会员消费"), this);
    auto* grid = new QGridLayout(box);
    m_date = new QDateTimeEdit(kit::clock().now(), box);
    m_date->setObjectName(QStringLiteral("DateTimePicker1"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    m_note = new QLineEdit(box);
    m_note->setObjectName(QStringLiteral("edtbeizhu"));
    m_note->setMaxLength(50);
    m_handler = new QComboBox(box);
    m_handler->setObjectName(QStringLiteral("cbbzyxm"));
    grid->addWidget(new QLabel(QStringLiteral("消费日期："), box), 0, 0);
    grid->addWidget(m_date, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("经办职员："), box), 0, 2);
    grid->addWidget(m_handler, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("备注："), box), 1, 0);
    grid->addWidget(m_note, 1, 1, 1, 3);
    return box;
}

QWidget* Txs_chongsp_frm::buildButtons()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    m_copies =
        new QLineEdit(QString::number(m_dm.settings().readInt(printSection, copiesKey, 1)), panel);
    m_copies->setObjectName(QStringLiteral("edt1"));
    m_copies->setMaximumWidth(60);
    m_print = counts::forms::printSwitch(m_dm, QStringLiteral("jcxsprint"), true, panel);
    QPushButton* design = counts::forms::designButton(counts::forms::consumptionReceipt, this);
    const auto [confirm, cancel] = confirmAndCancel(
        [this] { sBitBtn1Click(); }, [this] { sBitBtn2Click(); },
        {.confirm = QStringLiteral("sBitBtn1"), .cancel = QStringLiteral("sBitBtn2")});
    row->addWidget(new QLabel(QStringLiteral("打印份数："), panel));
    row->addWidget(m_copies);
    row->addWidget(m_print);
    row->addWidget(design);
    row->addStretch();
    row->addWidget(confirm);
    row->addWidget(cancel);
    return panel;
}

void Txs_chongsp_frm::loadStoredGoods()
{
    try {
        const grid::Statement stored = counts::storedGoodsByPrice(m_member.id);
        m_stored->open(m_dm.database(), stored.sql, stored.binds);
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
}

void Txs_chongsp_frm::showLines()
{
    grid::ListModel* model = m_lineGrid->model();
    model->clearRows();
    for (const counts::ConsumptionLine& line : m_lines.lines())
        model->appendRow({{QStringLiteral("mingcheng"), line.group.name},
                          {QStringLiteral("danwei"), line.group.unit},
                          {QStringLiteral("guige"), line.group.spec},
                          {QStringLiteral("xinghao"), line.group.barcode},
                          {QStringLiteral("shuliang"), line.count},
                          {QStringLiteral("danjia"), line.group.unitPrice},
                          {QStringLiteral("jine"), line.amount()},
                          {QStringLiteral("sysl"), line.left}});
}

std::optional<counts::HeldGroup> Txs_chongsp_frm::currentGroup() const
{
    if (m_stored->currentSourceRow() < 0)
        return std::nullopt;
    const auto value = [&](const char* field) {
        return m_stored->currentValue(QString::fromLatin1(field));
    };
    return counts::HeldGroup{.goodsId = value("id").toInt(),
                             .unitPrice = money::round4(value("danjia").toDouble()),
                             .remaining = money::round4(value("tempsl").toDouble()),
                             .name = value("mingcheng").toString(),
                             .unit = value("danwei").toString(),
                             .spec = value("guige").toString(),
                             .barcode = value("xinghao").toString()};
}

void Txs_chongsp_frm::DBGridEh1DblClick()
{
    const std::optional<counts::HeldGroup> group = currentGroup();
    if (!group)
        return;
    const std::optional<counts::Taken> taken = m_askCount(*group, this);
    if (!taken)
        return;
    const core::Outcome added = m_lines.add(*group, *taken);
    if (!added) {
        kit::messenger().show(added.message());
        return;
    }
    showLines();
}

void Txs_chongsp_frm::N1Click()
{
    const int row = m_lineGrid->currentSourceRow();
    if (row < 0)
        return;
    m_lines.remove(row);
    showLines();
}

int Txs_chongsp_frm::handlerId() const
{
    const int index = m_handler->currentIndex();
    return index >= 0 && index < m_staffIds.size() ? m_staffIds[index].toInt() : -1;
}

void Txs_chongsp_frm::sBitBtn1Click()
{
    const int copies = counts::copiesOf(m_copies->text());
    if (!m_dm.settings().writeInt(printSection, copiesKey, copies))
        kit::messenger().warn(QStringLiteral("设置保存失败"));
    const core::Result<counts::ConsumptionSaved> saved =
        counts::saveConsumption(m_dm, {.memberId = m_member.id,
                                       .day = m_date->date(),
                                       .note = m_note->text(),
                                       .handlerId = handlerId(),
                                       .lines = m_lines.lines()});
    if (!saved) {
        if (saved.outcome().isFailed())
            kit::messenger().error(saved.message());
        else
            kit::messenger().show(saved.message());
        return;
    }
    const QString warning =
        counts::forms::finishConsumption(m_dm, {.member = m_member,
                                                .day = m_date->date(),
                                                .lines = m_lines.lines(),
                                                .itemRemaining = saved->itemRemaining,
                                                .print = m_print->isChecked(),
                                                .copies = copies});
    if (!warning.isEmpty())
        kit::messenger().warn(warning);
    m_lines = {};
    accept();
}

void Txs_chongsp_frm::sBitBtn2Click()
{
    reject();
}
