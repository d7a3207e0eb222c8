#pragma once

#include <QHeaderView>
#include <QList>

class QLineEdit;

namespace grid
{

// The column titles with, on request, the filter row under them: one
// editor per column that follows its column through moves, resizes and
// horizontal scrolling.
class FilterHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit FilterHeader(QWidget* parent = nullptr);

    // One editor per model column; their objectNames are "filter_" + field.
    void setEditors(const QStringList& fields);
    QLineEdit* editor(int logical) const;
    void clearEditors();

    void setFilterVisible(bool visible);
    bool filterVisible() const { return m_visible; }

    QSize sizeHint() const override;
    // Puts the editors under their columns again.
    void adjustEditors();

signals:
    void criterionEdited(int logical, const QString& text);

protected:
    void updateGeometries() override;

private:
    int editorHeight() const;

    QList<QLineEdit*> m_editors;
    bool m_visible = false;
};

} // namespace grid
