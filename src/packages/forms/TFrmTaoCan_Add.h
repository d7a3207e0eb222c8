#pragma once

#include "packages/Package.h"

#include <QDialog>
#include <QList>

class PackageView;
class QPushButton;
class Tdm;

// "套餐信息": adds a package (mode 0) or edits package `packageId` (mode 1).
// The items stay in memory until "确定" stores the package whole; a
// refusal or a failed save keeps the form open with what was typed.
class TFrmTaoCan_Add : public QDialog
{
    Q_OBJECT
public:
    TFrmTaoCan_Add(Tdm& dm, int mode, int packageId, QWidget* parent = nullptr);

    PackageView* view() const { return m_view; }
    const QList<packages::PackageItem>& counts() const { return m_counts; }
    const QList<packages::PackageItem>& gifts() const { return m_gifts; }

public Q_SLOTS:
    // 添加 / 修改 under either list: tags 0, 1 count items, 2, 3 gifts.
    void RzButton1Click(int tag);
    void RzButton7Click();

private:
    void FormShow();

    Tdm& m_dm;
    int m_mode;
    int m_packageId;
    int m_rechargeItemId = 0;
    QList<packages::PackageItem> m_counts;
    QList<packages::PackageItem> m_gifts;
    PackageView* m_view;
};
