/*
 * Builds the widgets that the points gift and the gift exchange have in common, and loads the
 * member they show. A form loads the member first, passes him to memberBoxes, and then hands those
 * rows and its own inputs to addRows with one running row counter. Each widget gets a parent,
 * which owns it, so the raw pointers passed around need no delete.
 */
#include "points/forms/PointsFormParts.h"

#include "core/SqlError.h"
#include "core/Tdm.h"
#include "kit/Clock.h"
#include "kit/Messenger.h"
#include "points/PointsGift.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace points::forms
{

namespace
{
QLineEdit* shownBox(const char* name, const QString& text, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}
} // namespace

QString memberCaption(Tdm& dm, const char* key, const char* fallback)
{
    return dm.settings().readString(QStringLiteral("hy"), QString::fromLatin1(key),
                                    QString::fromUtf8(fallback)) +
           QStringLiteral("：");
}

MemberBoxes memberBoxes(Tdm& dm, const PointsMember& member, QWidget* parent)
{
    MemberBoxes boxes;
    boxes.cardno = shownBox("edthycardno", member.cardno, parent);
    boxes.cardno->setToolTip(QString::number(member.cardKindId));
    boxes.name = shownBox("edthymingcheng", member.mingcheng, parent);
    boxes.name->setToolTip(QString::number(member.id));
    boxes.issued = shownBox("edthybkriqi", member.bkriqi, parent);
    boxes.rows = {{memberCaption(dm, "cardno", "会员卡号"), boxes.cardno},
                  {memberCaption(dm, "mingcheng", "会员姓名"), boxes.name},
                  {memberCaption(dm, "bkriqi", "办卡日期"), boxes.issued}};
    return boxes;
}

QPlainTextEdit* noteMemo(QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("mmobz"));
    memo->setTabChangesFocus(true);
    memo->setMaximumHeight(80);
    // The column holds 200 characters: what goes beyond stays out.
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
        const QString text = memo->toPlainText();
        if (text.size() <= noteLength)
            return;
        // setPlainText emits textChanged again, so this handler runs once more inside itself; the
        // text is then exactly noteLength long and the check above ends it. The cursor also goes
        // back to the start, hence the move to the end.
        memo->setPlainText(text.left(noteLength));
        memo->moveCursor(QTextCursor::End);
    });
    return memo;
}

QDateTimeEdit* whenBox(QWidget* parent)
{
    auto* box = new QDateTimeEdit(kit::clock().now(), parent);
    box->setObjectName(QStringLiteral("dtpriqi"));
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    box->setCalendarPopup(true);
    return box;
}

// row is both input and result: three rows added from 0 leave it at 3, the next free line. The
// grid must already belong to a widget, which becomes the labels' parent. Each control spans
// columns 1 and 2.
void addRows(QGridLayout* grid, const QList<std::pair<QString, QWidget*>>& rows, int& row)
{
    for (const auto& [caption, control] : rows) {
        grid->addWidget(new QLabel(caption, grid->parentWidget()), row, 0);
        grid->addWidget(control, row++, 1, 1, 2);
    }
}

// An id without a row gives the empty member (id 0) with no message; a database error gives the
// same after its message. The exception stops here, so a form's constructor can call this in its
// initializer list.
PointsMember loadShownMember(Tdm& dm, int memberId)
{
    try {
        if (const auto member = loadPointsMember(dm.database(), memberId))
            return *member;
    } catch (const core::SqlError& e) {
        kit::messenger().error(e.text());
    }
    return {};
}

} // namespace points::forms
