/*
 * Builds the read-only member group box and fills the handler and consultant pickers. memberPanel
 * lays out boxes made by readOnlyBox beside captions taken from the settings. fillStaffPickers
 * works on the caller's staffIds, and staffIdAt later reads a box's row as an index into that same
 * list, so the caller must keep the list alive and in row order.
 */
#include "cards/forms/MemberPanel.h"

#include "core/Tdm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace cards::forms
{

QLineEdit* readOnlyBox(QWidget* parent, const char* name, const QString& text)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

namespace
{

// The colon is added here, so a caption stored under [hy] goes without one. The fallback is a
// UTF-8 literal, while keys are plain Latin-1.
QString memberCaption(Tdm& dm, const char* key, const char* fallback)
{
    return dm.settings().readString(QStringLiteral("hy"), QString::fromLatin1(key),
                                    QString::fromUtf8(fallback)) +
           QStringLiteral("：");
}
} // namespace

QWidget* memberPanel(Tdm& dm, const RechargeMember& member, QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("会员信息"), parent);
    auto* grid = new QGridLayout(box);
    const struct {
        const char* name;
        QString caption;
        QString value;
    } fields[] = {
        {"edtcardno", memberCaption(dm, "cardno", "会员卡号"), member.cardno},
        {"edtmingcheng", memberCaption(dm, "mingcheng", "会员姓名"), member.mingcheng},
        {"edtbkriqi", memberCaption(dm, "bkriqi", "办卡日期"), member.bkriqi},
        {"edtdianhua", memberCaption(dm, "dianhua", "电话"), member.dianhua},
        {"edtdizhi", memberCaption(dm, "dizhi", "地址"), member.dizhi},
        {"edtarea", memberCaption(dm, "area", "描述"), member.area},
    };
    // Two fields share a grid row, each taking a caption column and a box column: i = 3 lands in
    // row 1, columns 2 and 3.
    int i = 0;
    for (const auto& field : fields) {
        grid->addWidget(new QLabel(field.caption, box), i / 2, (i % 2) * 2);
        grid->addWidget(readOnlyBox(box, field.name, field.value), i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    // Kept for the callers that hand it over; the forms show it nowhere.
    QLineEdit* carType = readOnlyBox(box, "edtSex", member.personsex);
    carType->setVisible(false);
    return box;
}

void fillStaffPickers(Tdm& dm, QComboBox* handler, QComboBox* consultant, QStringList& staffIds,
                      int consultantId, Shared::HandlerBox box)
{
    // Must come first: the consultant is then chosen with the ids this call was handed to fill.
    Shared::FillHandlerPicker(dm, handler, staffIds, consultant, box);
    Shared::SelectConsultant(consultant, staffIds, consultantId);
}

int staffIdAt(const QComboBox* picker, const QStringList& staffIds)
{
    const int index = picker->currentIndex();
    // currentIndex() is -1 when nothing is chosen; the upper bound covers a list shorter than the
    // box. An entry that is not a number would give 0, not -1.
    if (index < 0 || index >= staffIds.size())
        return -1;
    return staffIds[index].toInt();
}

} // namespace cards::forms
