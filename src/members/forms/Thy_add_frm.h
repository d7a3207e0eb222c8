#pragma once

#include "members/MemberEditorChecks.h"
#include "members/MemberPhoto.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QWidget;

// The member editor: "增加会员" adds one member or, with "批量新增", a range of
// cards; "修改会员" changes the member it was opened for (option "memberId").
// "确定" checks, saves and closes; a refusal leaves it open as it was.
class Thy_add_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Thy_add_frm(std::optional<int> memberId, QWidget* parent = nullptr);

    members::MemberEntry entry() const;
    // What "读卡" does with the card-number box; set when the forms are
    // registered, so the editor links without the card readers.
    static std::function<void(QLineEdit*)>& cardReader();

    // The members the last "确定" added.
    const QList<int>& addedIds() const { return m_addedIds; }

public Q_SLOTS:
    void btnConfirmClick();
    void btnPhotoClick();
    void btnReadCardClick();
    void btnDesignClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildFields();
    void buildButtons();
    void fillLists();
    void showMember(const members::MemberEntry& member);
    void showPhoto(const QByteArray& bytes);
    void cardKindChanged();
    void batchToggled();
    void refuse(const QString& message);
    void confirmAdd(const members::CheckedEntry& checked);
    void confirmChange(const members::CheckedEntry& checked);
    void printReceipt(const members::CheckedEntry& checked);
    QString caption(const QString& key, const QString& fallback) const;

    std::optional<int> m_memberId;

    std::optional<members::MemberEntry> m_loaded; // changing: the boxes as they opened
    members::PhotoEdit m_photo;
    QList<int> m_addedIds;
    QLineEdit* m_cardNo = nullptr;
    QWidget* m_readCard = nullptr;
    QCheckBox* m_batch = nullptr;
    QWidget* m_batchPanel = nullptr;
    QLineEdit* m_startNo = nullptr;
    QLineEdit* m_endNo = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_cardKind = nullptr;
    QLineEdit* m_points = nullptr;
    QDateTimeEdit* m_issued = nullptr;
    QLineEdit* m_validUntil = nullptr;
    QDateTimeEdit* m_birthday = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_confirmation = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_area = nullptr;
    QLineEdit* m_balance = nullptr;
    QLineEdit* m_vouchers = nullptr;
    QComboBox* m_consultant = nullptr;
    QComboBox* m_carType = nullptr;
    QLabel* m_picture = nullptr;
    QCheckBox* m_print = nullptr;
};

namespace members::forms
{

// Registers "Thy_add_frm" (option "memberId": change that member; none: add)
// and "Thy_tempadd_frm" (option "name": the customer's name), and gives the
// editor's "读卡" the card readers (link hypos_devices_forms with it).
void registerMemberEditorForms();

} // namespace members::forms
