/*
 * Keeps a line edit under each column title and reports typing in it by logical column. The
 * editors sit in a strip made by a bottom viewport margin: editorHeight gives its height,
 * updateGeometries reserves it and sizeHint asks the layout for it. adjustEditors then places the
 * editors over the strip, and a height of 0 stands for a hidden filter row.
 */
#include "grid/FilterHeader.h"

#include <QLineEdit>

namespace grid
{

FilterHeader::FilterHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    connect(this, &QHeaderView::sectionResized, this, &FilterHeader::adjustEditors);
    connect(this, &QHeaderView::sectionMoved, this, &FilterHeader::adjustEditors);
}

void FilterHeader::setEditors(const QStringList& fields)
{
    // The editors are deleted at once, so this must not be called from a signal of one of them.
    qDeleteAll(m_editors);
    m_editors.clear();
    for (int i = 0; i < fields.size(); ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("filter_") + fields[i]);
        edit->setVisible(false);
        // The captured index is the logical column, which stays right when the operator moves
        // sections.
        connect(edit, &QLineEdit::textChanged, this,
                [this, i](const QString& text) { emit criterionEdited(i, text); });
        m_editors << edit;
    }
    adjustEditors();
}

QLineEdit* FilterHeader::editor(int logical) const
{
    return logical >= 0 && logical < m_editors.size() ? m_editors[logical] : nullptr;
}

void FilterHeader::clearEditors()
{
    for (QLineEdit* edit : m_editors) {
        // Without the blocker each cleared editor would emit criterionEdited. The caller has to
        // reset the criteria itself.
        const QSignalBlocker quiet(edit);
        edit->clear();
    }
}

void FilterHeader::setFilterVisible(bool visible)
{
    m_visible = visible;
    // The first call resizes the margin inside the header; the second tells the surrounding layout
    // that sizeHint has changed.
    updateGeometries();
    updateGeometry();
    adjustEditors();
}

int FilterHeader::editorHeight() const
{
    return m_visible ? fontMetrics().height() + 8 : 0;
}

QSize FilterHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(size.height() + editorHeight());
    return size;
}

void FilterHeader::updateGeometries()
{
    setViewportMargins(0, 0, 0, editorHeight());
    QHeaderView::updateGeometries();
    adjustEditors();
}

void FilterHeader::adjustEditors()
{
    const int height = editorHeight();
    // The viewport ends where the margin begins, so the strip starts one pixel below it.
    const int top = viewport()->geometry().bottom() + 1;
    for (int logical = 0; logical < m_editors.size(); ++logical) {
        QLineEdit* edit = m_editors[logical];
        if (!m_visible || logical >= count() || isSectionHidden(logical)) {
            edit->hide();
            continue;
        }
        // Section positions are relative to the viewport, while the editors are children of the
        // header, hence the added offset.
        edit->setGeometry(viewport()->x() + sectionViewportPosition(logical), top,
                          sectionSize(logical), height);
        edit->show();
    }
}

} // namespace grid
