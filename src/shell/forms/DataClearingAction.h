#pragma once

// The two clearing commands ("清除消费数据", "清除所有数据" and their menu
// items): they have no form of their own, so their form ids run these.
namespace shell
{
void registerClearingActions();
}
