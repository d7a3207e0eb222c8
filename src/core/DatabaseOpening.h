#pragma once

#include <QString>

// Why the shop's database could or could not be opened at start. The facts
// are gathered by Tdm::connect(); turning them into a state and a message is
// kept apart so every case can be checked without producing it on disk.
namespace opening
{

enum class State {
    Open,
    NoDatabase,     // missing, unreadable, empty or not a database at all
    Busy,           // another program held it past the busy wait
    ReadOnlyFile,   // the file takes no writes
    ReadOnlyFolder, // the journal cannot be made beside the file
};

struct Probe {
    bool fileExists = false;    // an ordinary file at the database's path
    int engineCode = 0;         // SQLite's primary code of the failed open or probe, 0 if none
    bool holdsTables = false;   // the probe found tables (an empty file is an empty database)
    bool fileReadOnly = false;  // SQLite could open the file for reading only
    bool folderWritable = true; // a file can be made in the database's folder
};

State classify(const Probe& probe);

// What the operator reads for the state; empty for Open.
QString message(State state);

} // namespace opening
