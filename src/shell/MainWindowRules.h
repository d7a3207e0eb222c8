#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace kit
{
class IniStore;
}

// The main window's settings-driven look: field captions, the card-read
// button, the clock, the saved grid layouts.
namespace shell
{

// The name the main window's saved grid layouts are filed under.
QString mainWindowName();
// data/config.ini section of one of its grids: "MainForm_frmDBGridEh1".
QString gridSection(const QString& gridName);

struct Caption {
    QString field; // the member field or grid column the caption belongs to
    QString text;
};
// The member page's labels from [hy], each followed by "：".
QList<Caption> memberCaptions(const kit::IniStore& settings);
// The goods columns' titles from [sp].
QList<Caption> goodsTitles(const kit::IniStore& settings);

// The card-read button shows only when a reader is switched on.
bool cardReaderShown(const kit::IniStore& settings);

// The clock labels: hours "HH", minutes "mm" and the date "MM/dd" + weekday.
struct ClockTexts {
    QString hours;
    QString minutes;
    QString date;
};
ClockTexts clockTexts(const QDateTime& now);

} // namespace shell
