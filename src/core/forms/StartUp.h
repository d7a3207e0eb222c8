#pragma once

class Tdm;

namespace core::forms
{

// Creates the data module as the program starts (Tdm::create), applies the
// skin and shows what the creation reports. A database that cannot be used
// is told and ends the process with code 0; a failed upgrade or unreadable
// commission settings are told and the start goes on. False, after the
// message, when the data folder cannot be made: the program must end.
bool startDataModule(Tdm& dm);

} // namespace core::forms
