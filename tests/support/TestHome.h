#pragma once

#include "core/Tdm.h"
#include "kit/Clock.h"

#include <QTemporaryDir>
#include <memory>

// A temporary home folder with data/ and, on request, a fresh database as
// hypos-setup lays it out; the data module is opened over it as the program
// would (with the silent upgrade), so a test starts from all 36 tables.
class TestHome
{
public:
    TestHome();
    ~TestHome();

    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const { return m_dir.filePath(relative); }

    // Writes the delivered database (20 base tables, operator "admin").
    void createDatabase(const QString& adminPassword = {});
    // Creates and opens the data module over this home (runs Tdm::create()).
    Tdm& open();
    Tdm& dm() { return *m_dm; }
    void close() { m_dm.reset(); }

    // Runs one statement with bound values; fails the test on error.
    void exec(const QString& sql, const QVariantList& binds = {});
    QVariant value(const QString& sql, const QVariantList& binds = {});

    kit::FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(10, 30, 0))};

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Tdm> m_dm;
};
