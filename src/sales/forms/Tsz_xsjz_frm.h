#pragma once

#include "sales/forms/EnterDialog.h"

#include <array>

class QLineEdit;

namespace kit
{
class IniStore;
}

// "自定义结账": the names of the shop's three own payment kinds.
class Tsz_xsjz_frm : public forms::EnterDialog
{
    Q_OBJECT
public:
    explicit Tsz_xsjz_frm(kit::IniStore& settings, QWidget* parent = nullptr);

public Q_SLOTS:
    void btnConfirmClick();
    void btnCancelClick();

private:
    kit::IniStore& m_settings;
    std::array<QLineEdit*, 3> m_names{};
};
