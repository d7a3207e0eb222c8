/*
 * Turns the loosely typed options of a form call into one CountMember, and builds the widgets the
 * count dialogs share from it. memberFrom goes first: the dialogs keep its result, show it through
 * memberBox and copy it into their receipts. Captions and the print switch go through the settings
 * of the Tdm passed in, while the design button hands its template name on to designReceipt.
 */
#include "counts/forms/CountMember.h"

#include "core/Tdm.h"
#include "counts/forms/CountReceipts.h"
#include "kit/Messenger.h"
#include "kit/Money.h"
#include "kit/forms/PlainButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace counts::forms
{
namespace
{

// The member's columns come as the list named them; their case may differ.
QVariant field(const kit::FormOptions& options, const char* name)
{
    // A scan replaces the lookup by key because case is ignored; of keys differing only in case,
    // the first in iteration order wins.
    const QString key = QString::fromLatin1(name);
    for (auto it = options.constBegin(); it != options.constEnd(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value();
    // The invalid QVariant marks an absent option: memberFrom tests it for the id, and elsewhere
    // it converts to 0 or an empty text.
    return {};
}

QString textOf(const kit::FormOptions& options, const char* name)
{
    return field(options, name).toString();
}

} // namespace

CountMember memberFrom(const kit::FormOptions& options)
{
    // The member list's views name him as their filter too.
    const QVariant id = field(options, "memberId").isValid() ? field(options, "memberId")
                                                             : field(options, "memberFilter");
    // left(10) drops the time of day: "2024-05-01 10:30" becomes "2024-05-01".
    return {.id = id.toInt(),
            .cardKindId = field(options, "cardKindId").toInt(),
            .consultantId = field(options, "consultantId").toInt(),
            .cardNo = textOf(options, "cardno"),
            .name = textOf(options, "mingcheng"),
            .issued = textOf(options, "bkriqi").left(10),
            .phone = textOf(options, "dianhua"),
            .address = textOf(options, "dizhi"),
            .description = textOf(options, "area"),
            .carType = textOf(options, "personsex"),
            .balance = money::round4(field(options, "ye").toDouble()),
            .vouchers = money::round4(field(options, "DaiJQ").toDouble())};
}

QString memberCaption(Tdm& dm, const char* key, const char* fallback)
{
    return dm.settings().readString(QStringLiteral("hy"), QString::fromLatin1(key),
                                    QString::fromUtf8(fallback)) +
           QStringLiteral("：");
}

QGroupBox* memberBox(Tdm& dm, const CountMember& member, QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("会员信息"), parent);
    auto* grid = new QGridLayout(box);
    const struct {
        const char* name;
        const char* key;
        const char* fallback;
        QString value;
    } fields[] = {
        {"edthycardno", "cardno", "会员卡号", member.cardNo},
        {"edthymingcheng", "mingcheng", "会员姓名", member.name},
        {"edthybkriqi", "bkriqi", "办卡日期", member.issued},
        {"edtdianhua", "dianhua", "电话", member.phone},
        {"edtdizhi", "dizhi", "地址", member.address},
        {"edtarea", "area", "描述", member.description},
    };
    int i = 0;
    // Three pairs of label and box fill a row: i = 4 gives row 1, with the label in column 2 and
    // the value in column 3.
    for (const auto& f : fields) {
        auto* value = new QLineEdit(f.value, box);
        value->setObjectName(QString::fromLatin1(f.name));
        value->setReadOnly(true);
        grid->addWidget(new QLabel(memberCaption(dm, f.key, f.fallback), box), i / 3, (i % 3) * 2);
        grid->addWidget(value, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    // Kept out of the grid and hidden, so it takes no space but can still be found by its object
    // name.
    auto* carType = new QLineEdit(member.carType, box);
    carType->setObjectName(QStringLiteral("edtSex"));
    carType->setVisible(false);
    return box;
}

QCheckBox* printSwitch(Tdm& dm, const QString& key, bool fallback, QWidget* parent)
{
    auto* box = new QCheckBox(QStringLiteral("是否直接打印"), parent);
    box->setObjectName(QStringLiteral("sCheckBox1"));
    box->setChecked(dm.settings().readBool(QStringLiteral("option"), key, fallback));
    // clicked fires for the user only, so the setChecked above writes nothing back. The lambda
    // holds dm by reference, so dm must outlive the box.
    QObject::connect(box, &QCheckBox::clicked, box, [&dm, key](bool on) {
        if (!dm.settings().writeBool(QStringLiteral("option"), key, on))
            kit::messenger().warn(QStringLiteral("设置保存失败"));
    });
    return box;
}

QPushButton* designButton(const QString& templateName, QWidget* parent)
{
    QPushButton* design = kit::plainButton(
        parent, {.objectName = QStringLiteral("sBitBtn3"), .caption = QStringLiteral("打印设计")});
    // The parent is both the connection's context and the designer's parent window, so the
    // connection ends with it.
    QObject::connect(design, &QPushButton::clicked, parent,
                     [templateName, parent] { designReceipt(templateName, parent); });
    return design;
}

} // namespace counts::forms
