/*
 * Adds one member or a batch of cards, or changes one member when an id was given at construction.
 * The constructor builds the boxes, fills the two lists and only then loads the member, because
 * his card kind and consultant are looked up in the filled lists. Confirming gathers the boxes
 * into an entry, passes it through checkEntry and hands the checked entry to addMembers or
 * changeMember. A chosen photo waits in m_photo until then, so cancelling stores nothing.
 */
#include "members/forms/Thy_add_frm.h"

#include "core/Operator.h"
#include "core/Shared.h"
#include "core/SqlError.h"
#include "core/Tdm.h"
#include "core/forms/ShowOutcome.h"
#include "kit/Clock.h"
#include "kit/Messenger.h"
#include "kit/forms/FileDialogs.h"
#include "kit/forms/Forms.h"
#include "kit/forms/PlainButton.h"
#include "members/MemberEditorSave.h"
#include "members/forms/Controls.h"
#include "members/forms/Thy_tempadd_frm.h"
#include "report/Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using members::forms::lineEdit;

namespace
{

const QString receiptFile = QStringLiteral("report\\会员办理.fr3");

QLineEdit* passwordEdit(const QString& name, QWidget* parent)
{
    QLineEdit* edit = lineEdit(name, {}, parent);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QDateTimeEdit* datePicker(const QString& name, QWidget* parent)
{
    auto* picker = new QDateTimeEdit(kit::clock().now(), parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setCalendarPopup(true);
    return picker;
}

// The limit counts characters, the decimal point included: 999999.99 just fits.
QLineEdit* amountEdit(const QString& name, QWidget* parent)
{
    QLineEdit* edit = lineEdit(name, QStringLiteral("0"), parent);
    edit->setMaxLength(9);
    return edit;
}

} // namespace

Thy_add_frm::Thy_add_frm(std::optional<int> memberId, QWidget* parent)
    : QDialog(parent), m_memberId(memberId)
{
    setObjectName(QStringLiteral("hy_add_frm"));
    const QString title = m_memberId ? QStringLiteral("修改会员") : QStringLiteral("增加会员");
    setWindowTitle(title);
    buildFields();
    // Must follow buildFields, which creates both the layout the buttons are added to and the read
    // button connected there.
    buildButtons();
    fillLists();
    // When the load fails the message is shown and the form still opens, but m_loaded stays empty
    // and confirmChange then refuses to store anything.
    if (m_memberId) {
        try {
            const core::Result<members::MemberEntry> member =
                members::loadMemberEntry(dm(), *m_memberId);
            core::showOutcome(member.outcome());
            if (member) {
                showMember(member.value());
                // What the operator changes is told apart from this, the
                // entry as the boxes show it before he touches any.
                m_loaded = entry();
            }
        } catch (const core::SqlError& e) {
            core::showOutcome(core::failure(e, e.text()));
        }
    }
    // The check box has not changed yet, so its signal has not run this; the call hides the batch
    // panel and fits the size for the opening.
    batchToggled();
}

// Takes the label from section "hy" of the settings, or the fallback when the key is missing, and
// adds the full-width colon to either: "jifen" without a setting gives "积分：".
QString Thy_add_frm::caption(const QString& key, const QString& fallback) const
{
    return dm().settings().readString(QStringLiteral("hy"), key, fallback) + QStringLiteral("：");
}

void Thy_add_frm::buildFields()
{
    m_cardNo = lineEdit(QStringLiteral("edtCardNo"), {}, this);
    m_batch = new QCheckBox(QStringLiteral("批量新增"), this);
    m_batch->setObjectName(QStringLiteral("chkBatch"));
    m_batchPanel = new QWidget(this);
    m_batchPanel->setObjectName(QStringLiteral("pnlBatch"));
    m_startNo = lineEdit(QStringLiteral("edtStartNo"), {}, m_batchPanel);
    m_endNo = lineEdit(QStringLiteral("edtEndNo"), {}, m_batchPanel);
    auto* batchLayout = new QGridLayout(m_batchPanel);
    batchLayout->setContentsMargins(0, 0, 0, 0);
    batchLayout->addWidget(new QLabel(QStringLiteral("起始会员卡号："), m_batchPanel), 0, 0);
    batchLayout->addWidget(m_startNo, 0, 1);
    batchLayout->addWidget(new QLabel(QStringLiteral("结束会员卡号："), m_batchPanel), 0, 2);
    batchLayout->addWidget(m_endNo, 0, 3);

    m_name = lineEdit(QStringLiteral("edtName"), {}, this);
    m_cardKind = new QComboBox(this);
    m_cardKind->setObjectName(QStringLiteral("cbCardKind"));
    m_points = lineEdit(QStringLiteral("edtPoints"), QStringLiteral("0"), this);
    m_issued = datePicker(QStringLiteral("dtpIssued"), this);
    m_validUntil = lineEdit(QStringLiteral("edtValidUntil"), {}, this);
    m_validUntil->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    m_birthday = datePicker(QStringLiteral("dtpBirthday"), this);
    m_password = passwordEdit(QStringLiteral("edtPassword"), this);
    m_confirmation = passwordEdit(QStringLiteral("edtConfirm"), this);
    m_phone = lineEdit(QStringLiteral("edtPhone"), {}, this);
    m_address = lineEdit(QStringLiteral("edtAddress"), {}, this);
    m_area = lineEdit(QStringLiteral("edtArea"), {}, this);
    m_balance = amountEdit(QStringLiteral("edtBalance"), this);
    m_vouchers = amountEdit(QStringLiteral("edtVouchers"), this);
    m_consultant = new QComboBox(this);
    m_consultant->setObjectName(QStringLiteral("cbConsultant"));
    m_carType = new QComboBox(this);
    m_carType->setObjectName(QStringLiteral("cbCarType"));
    // The empty first entry stands for no car type; showMember falls back to it for a text that is
    // not in the list.
    m_carType->addItem(QString());
    m_carType->addItems(members::carTypes);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("imgPhoto"));
    m_picture->setFixedSize(120, 150);
    m_picture->setScaledContents(true);
    m_picture->setFrameShape(QFrame::Box);

    auto* grid = new QGridLayout;
    int row = 0;
    // Fills one grid row and moves on to the next. The row counter is captured by reference, so
    // the batch line below, which is placed by hand because its panel spans two columns, can
    // advance the same counter with its own row++.
    auto add = [&](const QString& label, QWidget* field, QWidget* extra = nullptr) {
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(field, row, 1);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    m_readCard = kit::plainButton(
        this, {.objectName = QStringLiteral("btnReadCard"), .caption = QStringLiteral("读卡")});
    add(QStringLiteral("*") + caption(QStringLiteral("cardno"), QStringLiteral("会员卡号")),
        m_cardNo, m_readCard);
    grid->addWidget(m_batch, row, 0);
    grid->addWidget(m_batchPanel, row++, 1, 1, 2);
    add(QStringLiteral("*") + caption(QStringLiteral("mingcheng"), QStringLiteral("会员姓名")),
        m_name);
    add(caption(QStringLiteral("cardkind"), QStringLiteral("卡类型")), m_cardKind);
    add(caption(QStringLiteral("jifen"), QStringLiteral("积分")), m_points);
    add(caption(QStringLiteral("bkriqi"), QStringLiteral("办卡日期")), m_issued);
    add(QStringLiteral("有效期至："), m_validUntil,
        new QLabel(QStringLiteral("不填表示永久有效"), this));
    add(caption(QStringLiteral("buyfirst"), QStringLiteral("会员生日")), m_birthday);
    add(caption(QStringLiteral("mm"), QStringLiteral("密码")), m_password);
    add(caption(QStringLiteral("suremm"), QStringLiteral("确认密码")), m_confirmation);
    add(caption(QStringLiteral("dianhua"), QStringLiteral("电话")), m_phone);
    add(caption(QStringLiteral("dizhi"), QStringLiteral("地址")), m_address);
    add(caption(QStringLiteral("area"), QStringLiteral("描述")), m_area);
    add(caption(QStringLiteral("ye"), QStringLiteral("会员卡初始金额")), m_balance,
        new QLabel(QStringLiteral("(0~999999)"), this));
    add(QStringLiteral("代金券余额："), m_vouchers, new QLabel(QStringLiteral("(0~999999)"), this));
    add(QStringLiteral("会籍顾问："), m_consultant);
    add(QStringLiteral("车型："), m_carType);
    grid->addWidget(m_picture, 0, 3, 6, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);

    const kit::IniStore& settings = dm().settings();
    // One of the two switches is enough to show the button; both count as off when their keys are
    // missing.
    m_readCard->setVisible(
        settings.readBool(QStringLiteral("IC_setting"), QStringLiteral("isIC"), false) ||
        settings.readBool(QStringLiteral("M1_setting"), QStringLiteral("isM1"), false));
    // While changing, the card number and both amounts can be read but not typed over; entry()
    // still passes their texts on with the others.
    if (m_memberId) {
        m_batch->hide();
        m_cardNo->setReadOnly(true);
        m_cardNo->setStyleSheet(QStringLiteral("background-color: #ffffe1;"));
        m_balance->setReadOnly(true);
        m_vouchers->setReadOnly(true);
    }
    connect(m_batch, &QCheckBox::toggled, this, &Thy_add_frm::batchToggled);
    // Connected before fillLists adds the items, so the slot already runs while the list is being
    // filled.
    connect(m_cardKind, &QComboBox::currentIndexChanged, this, &Thy_add_frm::cardKindChanged);
}

void Thy_add_frm::buildButtons()
{
    QPushButton* photo = kit::plainButton(
        this, {.objectName = QStringLiteral("btnPhoto"), .caption = QStringLiteral("会员照片")});
    m_print = new QCheckBox(QStringLiteral("是否直接打印"), this);
    m_print->setObjectName(QStringLiteral("chkPrint"));
    QPushButton* design = kit::plainButton(
        this, {.objectName = QStringLiteral("btnDesign"), .caption = QStringLiteral("打印设计")});
    const auto [confirm, cancel] = kit::confirmAndCancel(this);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(photo), static_cast<QWidget*>(m_print),
                       static_cast<QWidget*>(design)})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    // layout() is the QVBoxLayout made in buildFields; the static cast does not check this, so
    // another kind of layout there needs a change here too.
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
    // Only confirmAdd prints a receipt, so the box has no use while changing.
    if (m_memberId)
        m_print->hide();
    connect(photo, &QPushButton::clicked, this, &Thy_add_frm::btnPhotoClick);
    connect(design, &QPushButton::clicked, this, &Thy_add_frm::btnDesignClick);
    connect(confirm, &QPushButton::clicked, this, &Thy_add_frm::btnConfirmClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(qobject_cast<QPushButton*>(m_readCard), &QPushButton::clicked, this,
            &Thy_add_frm::btnReadCardClick);
}

void Thy_add_frm::fillLists()
{
    // Both lists get their entry with number 0 before the database is read, so these two choices
    // exist even when the queries fail.
    m_cardKind->addItem(QStringLiteral("非会员散客"), 0);
    m_consultant->addItem(QString(), 0);
    try {
        QSqlQuery kinds = dm().OpenTempQuery(QStringLiteral("select id,kaleixing from hycard"));
        while (kinds.next())
            m_cardKind->addItem(kinds.value(1).toString(), kinds.value(0).toInt());
        QStringList ids, names;
        // The two lists belong together by position: names[i] is the person with number ids[i].
        Shared::LoadStaffLists(dm(), ids, names);
        for (int i = 0; i < ids.size(); ++i)
            m_consultant->addItem(names[i], ids[i].toInt());
    } catch (const core::SqlError& e) {
        core::showOutcome(core::failure(e, e.text()));
    }
    // The first item added to an empty combo box becomes current by itself; this takes the choice
    // away again, so that a kind is picked on purpose. When adding, that first item has already
    // run cardKindChanged with number 0, and the slot returns early for index -1, so the balance
    // stays at 0 and read-only until a kind with another number is picked.
    m_cardKind->setCurrentIndex(-1);
    m_consultant->setCurrentIndex(0);
}

void Thy_add_frm::showMember(const members::MemberEntry& member)
{
    m_cardNo->setText(member.cardNo);
    m_name->setText(member.name);
    // findData gives -1 for a number that is not in the list, and the box then shows no kind at
    // all.
    m_cardKind->setCurrentIndex(m_cardKind->findData(*member.cardKindNo));
    m_points->setText(member.points);
    // A picker cannot be empty, so a missing date leaves it at the day datePicker gave it. The
    // constructor takes m_loaded after this, so the loaded entry and the one read on confirming
    // hold the same date unless the operator changes it.
    if (member.issued.isValid())
        m_issued->setDateTime(member.issued);
    m_validUntil->setText(member.validUntil);
    if (member.birthday.isValid())
        m_birthday->setDateTime(member.birthday);
    m_password->setText(member.password);
    m_confirmation->setText(member.confirmation);
    m_phone->setText(member.phone);
    m_address->setText(member.address);
    m_area->setText(member.area);
    m_balance->setText(member.balance);
    m_vouchers->setText(member.vouchers);
    // Here a missing number, -1 from findData, is raised to 0, the empty entry; the car type below
    // is handled alike.
    m_consultant->setCurrentIndex(std::max(0, m_consultant->findData(member.consultantId)));
    m_carType->setCurrentIndex(std::max(0, m_carType->findText(member.carType)));
    if (const std::optional<QString> path = members::existingPhotoPath(dm().home(), *m_memberId)) {
        QFile file(*path);
        if (file.open(QIODevice::ReadOnly))
            showPhoto(file.readAll());
    }
}

// The picture format is recognised from the bytes, so JPEG and bitmap take the same path. Bytes
// that cannot be read clear the label, so that an earlier photo does not stay on show.
void Thy_add_frm::showPhoto(const QByteArray& bytes)
{
    QPixmap picture;
    if (picture.loadFromData(bytes))
        m_picture->setPixmap(picture);
    else
        m_picture->clear();
}

// Takes the boxes as they stand and leaves the judging of the texts to checkEntry. While changing
// it runs once after loading and again on confirming; since both entries are built the same way,
// they differ only in what the operator touched.
members::MemberEntry Thy_add_frm::entry() const
{
    members::MemberEntry e;
    e.batch = !m_memberId && m_batch->isChecked();
    e.cardNo = m_cardNo->text();
    e.startNo = m_startNo->text();
    e.endNo = m_endNo->text();
    e.name = m_name->text();
    // With nothing chosen the kind stays unset, which is different from 0, the number of the
    // walk-in entry.
    if (m_cardKind->currentIndex() >= 0) {
        e.cardKindNo = m_cardKind->currentData().toInt();
        e.cardKind = m_cardKind->currentText();
    }
    e.points = m_points->text();
    e.issued = m_issued->dateTime();
    e.validUntil = m_validUntil->text();
    e.birthday = m_birthday->dateTime();
    e.password = m_password->text();
    e.confirmation = m_confirmation->text();
    e.phone = m_phone->text();
    e.address = m_address->text();
    e.area = m_area->text();
    e.balance = m_balance->text();
    e.vouchers = m_vouchers->text();
    e.consultantId = m_consultant->currentData().toInt();
    // Number 0 means no consultant, so the name is left empty along with it.
    e.consultantName = e.consultantId ? m_consultant->currentText() : QString();
    e.carType = m_carType->currentText();
    return e;
}

void Thy_add_frm::cardKindChanged()
{
    // While changing, the balance stays as stored whatever the kind.
    if (m_memberId || m_cardKind->currentIndex() < 0)
        return;
    // The walk-in entry sets the balance to 0 and locks it. With 50 typed, choosing walk-in and
    // then kind 3 unlocks the box again but leaves 0 in it; the 50 does not come back.
    const bool walkIn = m_cardKind->currentData().toInt() == 0;
    if (walkIn)
        m_balance->setText(QStringLiteral("0"));
    m_balance->setReadOnly(walkIn);
}

void Thy_add_frm::batchToggled()
{
    m_batchPanel->setVisible(m_batch->isChecked() && !m_memberId);
    adjustSize();
}

// The box to reset is told from the message text itself, so a refusal has to carry exactly one of
// these constants to have its box reset. Any other message is shown and the boxes stay as typed.
void Thy_add_frm::refuse(const QString& message)
{
    kit::messenger().warn(message);
    if (message == members::passwordsDiffer) {
        // Changing, the boxes go back to what was loaded: emptied, a second
        // "确定" would take the member's password away.
        m_password->setText(m_loaded ? m_loaded->password : QString());
        m_confirmation->setText(m_loaded ? m_loaded->confirmation : QString());
        m_password->setFocus();
    } else if (message == members::validUntilNotAfterIssue ||
               message == members::validUntilNotADate) {
        m_validUntil->clear();
        m_validUntil->setFocus();
    }
}

void Thy_add_frm::btnConfirmClick()
{
    const members::EditorMode mode =
        m_memberId ? members::EditorMode::Changing : members::EditorMode::Adding;
    // A refusal leaves the dialog open for correction; from here on the checked entry is used, not
    // the boxes.
    const core::Result<members::CheckedEntry> checked = members::checkEntry(entry(), mode);
    if (!checked) {
        refuse(checked.message());
        return;
    }
    if (checked->entry.batch)
        m_cardNo->setText(checked->entry.cardNo);
    if (m_memberId)
        confirmChange(checked.value());
    else
        confirmAdd(checked.value());
}

// Only a failed result keeps the dialog open. A report that came through may still hold failures,
// warnings and skipped cards; these are shown one after the other and the dialog closes all the
// same.
void Thy_add_frm::confirmAdd(const members::CheckedEntry& checked)
{
    const members::EditorContext ctx{dm(), currentOperator(), kit::clock().now(),
                                     DM_pas::IntroCommission};
    const core::Result<members::AddReport> added = members::addMembers(ctx, checked, m_photo);
    if (!added) {
        // Nothing of this card was kept: the operator may correct and retry.
        core::showOutcome(added.outcome());
        return;
    }
    const members::AddReport& report = added.value();
    // Kept before any message is shown, so the ids are there by the time the dialog closes.
    m_addedIds = report.memberIds;
    for (const core::Outcome& failure : report.failures)
        core::showOutcome(failure);
    // Printed after the member has been stored, so a printer fault cannot cost the entry; a batch
    // prints no receipt.
    if (!checked.entry.batch && m_print->isChecked())
        printReceipt(checked);
    for (const QString& warning : report.warnings)
        kit::messenger().warn(warning);
    if (!report.skipped.isEmpty())
        kit::messenger().show(members::skippedCardsMessage(report.skipped));
    accept();
}

void Thy_add_frm::confirmChange(const members::CheckedEntry& checked)
{
    const members::EditorContext ctx{dm(), currentOperator(), kit::clock().now(),
                                     DM_pas::IntroCommission};
    // Without the loaded entry there is nothing to tell the operator's changes from, so the change
    // is refused before the database is touched.
    if (!m_loaded) {
        core::showOutcome(core::Outcome::refused(members::memberGone));
        return;
    }
    QStringList warnings;
    const core::Outcome changed =
        members::changeMember(ctx, *m_memberId, checked, *m_loaded, m_photo, &warnings);
    // The dialog stays open with the boxes as typed, so that the operator can try again.
    if (!changed) {
        core::showOutcome(changed);
        return;
    }
    for (const QString& warning : warnings)
        kit::messenger().warn(warning);
    accept();
}

void Thy_add_frm::printReceipt(const members::CheckedEntry& checked)
{
    report::Report receipt;
    // One outcome carries both steps: a failed load skips the printing, and the single test at the
    // end reports whichever step failed.
    core::Outcome outcome = receipt.tryLoad(receiptFile);
    if (outcome) {
        for (const auto& [name, value] : members::receiptValues(checked))
            receipt.variables().set(name, value);
        outcome = receipt.tryPrint(dm().settings().readString(QStringLiteral("option"),
                                                              QStringLiteral("pos_setting"),
                                                              QStringLiteral("POS58 Printer")));
    }
    if (!outcome)
        kit::messenger().warn(QStringLiteral("会员已保存，但办理单未能打印：") + outcome.message());
}

void Thy_add_frm::btnPhotoClick()
{
    const kit::FileChoice choice = kit::fileDialogs().openFile(
        this, QStringLiteral("会员照片"), dm().home(),
        {QStringLiteral("All (*.jpg *.jpeg *.bmp)"), QStringLiteral("JPEG Image File (*.jpg)"),
         QStringLiteral("JPEG Image File (*.jpeg)"), QStringLiteral("Bitmaps (*.bmp)")});
    // Cancelling leaves a photo chosen earlier in place, as does an unreadable file below.
    if (choice.cancelled())
        return;
    const core::Result<members::Photo> photo = members::readPhoto(choice.path);
    if (!photo) {
        kit::messenger().warn(photo.message());
        return;
    }
    // The bytes themselves are kept, so this form does not need the chosen file again when the
    // operator confirms. Until a picture is chosen the edit stays at its default, Keep.
    m_photo = {members::PhotoEdit::Action::Replace, photo.value()};
    showPhoto(photo->bytes);
}

void Thy_add_frm::btnReadCardClick()
{
    // Calling an empty std::function throws, so without an installed reader the button does
    // nothing.
    if (cardReader())
        cardReader()(m_cardNo);
}

void Thy_add_frm::btnDesignClick()
{
    report::Report receipt;
    // Works on the same file that printReceipt loads; when it cannot be loaded the designer does
    // not open.
    if (receipt.load(receiptFile))
        receipt.design(this);
}

void Thy_add_frm::keyPressEvent(QKeyEvent* event)
{
    // Enter moves on to the next field, as on the paper form.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Left to QDialog, Enter would press the default button and could confirm a half-filled
        // form; returning here prevents that. Other keys, Escape among them, still reach QDialog.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

// One reader shared by the whole program, returned by reference so that it can be installed or
// replaced through this call. It is created empty on first use and is handed the card number box
// when the read button is clicked.
std::function<void(QLineEdit*)>& Thy_add_frm::cardReader()
{
    static std::function<void(QLineEdit*)> reader;
    return reader;
}
