#pragma once

#include "core/Tdm.h"
#include "core/schema/InitialDatabase.h"
#include "kit/HomeFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>
#include <memory>

// A fresh home with the delivered database, opened as the program opens it
// (the silent upgrade and its indexes included). The data module goes
// before the folder it lives in.
struct BenchHome {
    QTemporaryDir dir;
    std::unique_ptr<Tdm> dm;
};

inline std::unique_ptr<BenchHome> openBenchHome()
{
    auto home = std::make_unique<BenchHome>();
    QDir(home->dir.path()).mkpath(QStringLiteral("data"));
    kit::setHomeFolder(home->dir.path());
    QString error;
    const QString file = home->dir.filePath(QStringLiteral("data/dravolenhydb.db"));
    if (!schema::createInitialDatabase(file, {}, &error))
        qFatal("cannot create the database: %s", qPrintable(error));
    home->dm = std::make_unique<Tdm>(home->dir.path());
    home->dm->create();
    return home;
}
