#pragma once

#include "kit/forms/Forms.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>

// Records every form shown modally instead of showing it, and answers for
// it: by default the form is cancelled (QDialog::Rejected). Installs itself
// for its lifetime. A handler may work its dialog into opening another one
// (a picker whose pick opens a line dialog); that one runs here too, nested,
// and is recorded after the dialog that opened it.
class FakeModalRunner : public kit::ModalRunner
{
public:
    struct Run {
        QString formId; // the form's id, or the dialog's objectName
        kit::FormOptions options;
        bool placeholder = false; // the form is not built yet
    };
    using Handler = std::function<int(QDialog& dialog)>;

    FakeModalRunner();
    ~FakeModalRunner() override;

    int run(QDialog& dialog) override;

    // The result for every run of that form; a handler may fill the dialog first.
    void answer(const QString& formId, int result);
    void answer(const QString& formId, Handler handler);

    QStringList opened() const;
    const QList<Run>& runs() const { return m_runs; }
    void clear() { m_runs.clear(); }

private:
    QList<Run> m_runs;
    QHash<QString, Handler> m_handlers;
};
