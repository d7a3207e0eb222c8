#pragma once

#include "kit/forms/FileDialogs.h"

#include <QDir>

// Answers the save dialog with a scripted name and filter, records that it
// was asked, and moves the current directory as a real dialog may.
class FakeFileDialogs : public kit::FileDialogs
{
public:
    FakeFileDialogs() { kit::setFileDialogs(this); }
    ~FakeFileDialogs() override { kit::setFileDialogs(nullptr); }

    kit::FileChoice saveFile(QWidget*, const QString&, const QString&,
                             const QStringList& filters) override
    {
        ++asked;
        offered = filters;
        QDir::setCurrent(QDir::tempPath());
        return answer;
    }

    kit::FileChoice answer;
    QStringList offered;
    int asked = 0;
};
