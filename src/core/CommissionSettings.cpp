#include "core/Tdm.h"

// The commission settings of xtsz are filled in with the commission rule; until
// then only the shop marker is loaded here.
void Tdm::LoadCommissionSettings()
{
    ShopMarker = m_settings.readString(QStringLiteral("dianbie"), QStringLiteral("dianbie"));
}
