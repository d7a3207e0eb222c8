#pragma once

class QWidget;

namespace sales
{

// "会员消费" for one member, as the member page starts it: right 10 (会员消费),
// the member's card-state guard (stopped, refunded, expired; a
// customer without card kind may buy), then the sale form "Txs_xs_frm",
// modally. True when a sale was saved, so the opener clears its member.
bool openMemberSale(QWidget* parent, int memberId);

} // namespace sales
