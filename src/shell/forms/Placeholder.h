#pragma once

#include "kit/forms/Forms.h"

#include <QDialog>
#include <memory>

class QPushButton;

// Stands in for a form that is not built yet: the form's caption as title
// and a line naming what the operator chose ("“查看明细”尚在建设中…"). Shown modally it closes with
// "关闭"; embedded into a page it shows the line alone.
class PlaceholderForm : public QDialog
{
public:
    PlaceholderForm(const QString& formId, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* m_close = nullptr;
};

namespace shell
{
// The missing-form factory the shell installs.
std::unique_ptr<QWidget> placeholderFor(const QString& formId, QWidget* parent,
                                        const kit::FormOptions& options);
} // namespace shell
