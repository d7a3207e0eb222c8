#include "kit/forms/TeardownGuard.h"

#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <optional>

namespace
{
int g_finished = 0;

// The shape the guard is for: a slot on a box's editingFinished, the box
// holding the focus while the form goes.
class Form : public QDialog
{
public:
    explicit Form(bool guarded)
    {
        auto* column = new QVBoxLayout(this);
        box = new QLineEdit(this);
        column->addWidget(box);
        column->addWidget(new QLineEdit(this));
        connect(box, &QLineEdit::editingFinished, this, [] { ++g_finished; });
        if (guarded)
            guard.emplace(this);
    }
    QLineEdit* box = nullptr;
    std::optional<kit::TeardownGuard> guard;
};
} // namespace

class TestTeardownGuard : public QObject
{
    Q_OBJECT
private slots:
    void slotsStayQuietWhileTheFormGoes_data()
    {
        QTest::addColumn<bool>("guarded");
        QTest::addColumn<int>("calls");
        // Without the guard the slot runs from the QWidget destructor.
        QTest::newRow("unguarded") << false << 1;
        QTest::newRow("guarded") << true << 0;
    }
    void slotsStayQuietWhileTheFormGoes()
    {
        QFETCH(bool, guarded);
        QFETCH(int, calls);
        auto* form = new Form(guarded);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        form->box->setFocus();
        QTRY_VERIFY(form->box->hasFocus());
        QTest::keyClicks(form->box, QStringLiteral("12"));
        g_finished = 0;
        delete form;
        QCOMPARE(g_finished, calls);
    }
};

QTEST_MAIN(TestTeardownGuard)
#include "test_teardown_guard.moc"
