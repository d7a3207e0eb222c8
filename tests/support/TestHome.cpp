/*
 * Sets up a temporary home folder with a fixed clock and runs SQL on the database in it. Call
 * createDatabase(), then open(), before exec() or value(), which use the open data module.
 */
#include "support/TestHome.h"

#include "core/SqlError.h"
#include "core/schema/InitialDatabase.h"
#include "kit/HomeFolder.h"

#include <QDir>
#include <QtTest>

TestHome::TestHome()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    kit::setHomeFolder(m_dir.path());
    kit::setClock(&clock);
}

TestHome::~TestHome()
{
    // Closes the database before the clock and home folder are withdrawn and the temporary folder
    // is deleted.
    m_dm.reset();
    kit::setClock(nullptr);
    kit::setHomeFolder({});
}

void TestHome::createDatabase(const QString& adminPassword)
{
    QString error;
    const bool ok = schema::createInitialDatabase(file(QStringLiteral("data/dravolenhydb.db")),
                                                  adminPassword, &error);
    if (!ok)
        qFatal("could not create the test database: %s", qPrintable(error));
}

Tdm& TestHome::open()
{
    // On a repeated call, closes the old module before another opens the same folder.
    m_dm.reset();
    m_dm = std::make_unique<Tdm>(m_dir.path());
    m_dm->create();
    return *m_dm;
}

void TestHome::exec(const QString& sql, const QVariantList& binds)
{
    try {
        core::runQuery(m_dm->database(), sql, binds);
    } catch (const core::SqlError& e) {
        qFatal("%s: %s", qPrintable(sql), e.what());
    }
}

QVariant TestHome::value(const QString& sql, const QVariantList& binds)
{
    try {
        QSqlQuery q = core::runQuery(m_dm->database(), sql, binds);
        // No row gives a null QVariant.
        return q.next() ? q.value(0) : QVariant();
    } catch (const core::SqlError& e) {
        qFatal("%s: %s", qPrintable(sql), e.what());
    }
    return {};
}
