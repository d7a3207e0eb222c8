/*
 * Builds the about box from the field list of GetOEMInfo and fills it at each show. The
 * constructor makes a caption and a value label per field and names them by the field's suffix;
 * FormShow later finds the value labels by those names, so both must form the names in the same
 * way.
 */
#include "shell/forms/TAboutCompFrm.h"

#include "shell/Branding.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

TAboutCompFrm::TAboutCompFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TAboutCompFrm"));
    setWindowTitle(QStringLiteral("关于. . ."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(28, 20, 28, 16);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    // Row 0 is kept for the software name wherever it stands in the list. With four other fields
    // these take rows 1 to 4 and the button row 5.
    int row = 1;
    for (const GetOEMInfo::Field& field : GetOEMInfo::fields()) {
        auto* caption = new QLabel(field.key, this);
        caption->setObjectName(QStringLiteral("lbl") + field.suffix);
        auto* value = new QLabel(this);
        value->setObjectName(QStringLiteral("edt") + field.suffix);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (field.suffix == QLatin1String("Soft")) {
            // The software name stands alone, centred, above the details.
            caption->hide();
            value->setAlignment(Qt::AlignCenter);
            QFont big = value->font();
            big.setPointSizeF(big.pointSizeF() * 1.5);
            big.setBold(true);
            value->setFont(big);
            grid->addWidget(caption, 0, 0);
            grid->addWidget(value, 0, 0, 1, 2);
            // Skips the row count, since this field has used row 0 and not the next free row.
            continue;
        }
        grid->addWidget(caption, row, 0, Qt::AlignRight);
        grid->addWidget(value, row, 1);
        ++row;
    }
    auto* quit = new QPushButton(QStringLiteral("退出"), this);
    quit->setObjectName(QStringLiteral("btnQuit"));
    connect(quit, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(quit, row, 0, 1, 2, Qt::AlignHCenter);
    grid->setColumnMinimumWidth(1, 240);
    // The layout now dictates the size, so the box follows the length of its texts and the user
    // cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutCompFrm::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
    // The available geometry leaves out the taskbar. With a work area of 1920 by 1040 at the
    // origin and a box of 400 by 300, (959, 519) less (199, 149) puts the corner at (760, 370).
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TAboutCompFrm::FormShow()
{
    // A damaged value shows what could be read of it rather than an error box.
    for (const GetOEMInfo::Field& field : GetOEMInfo::fields())
        if (auto* value = findChild<QLabel*>(QStringLiteral("edt") + field.suffix))
            value->setText(GetOEMInfo::ReadOEMValue(field.key));
}
