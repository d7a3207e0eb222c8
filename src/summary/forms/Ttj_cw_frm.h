#pragma once

#include "summary/BusinessSummary.h"

#include <QDate>
#include <QDialog>
#include <QHash>

class QDateEdit;
class QGridLayout;
class QLabel;
class QTimer;
namespace report
{
class Report;
}

// "营业汇总": the takings of a range of days by panel, printed through
// "report\8_营业额汇总.fr3" and sent as an SMS to the numbers typed.
class Ttj_cw_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Ttj_cw_frm(QWidget* parent = nullptr);

    // "统计": the figures of the days picked; a database error is shown and
    // leaves the panels after it as they were.
    void count();
    void print();
    void design();
    void sendSms();

    QLabel* label(const QString& name) const { return m_labels.value(name); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* panel(const QString& title, const QList<QPair<QString, QString>>& rows);
    void showFigures();
    bool loadReport(report::Report& report) const;
    void tick();

    QDateEdit* m_from;
    QDateEdit* m_to;
    QHash<QString, QLabel*> m_labels;
    QLabel* m_clock;
    QTimer* m_timer;
    QStringList m_customNames;
    summary::SummaryFigures m_figures;
    QDate m_countedFrom;
    QDate m_countedTo;
    bool m_shown = false;
};
