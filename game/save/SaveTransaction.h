// SaveTransaction: related save writes as one change (a battle's payout, a purchase and what it
// buys, an upgrade and its price), so a kill between two of them cannot leave half of it.
#pragma once

// Begins a transaction of the save store when made and ends it when it goes out of scope: the
// outermost one commits everything written in between, or undoes all of it when one of those
// writes failed. Transactions nest; only the outermost commits. Main thread only, never kept
// past the function that made it.
class SaveTransaction {
public:
    SaveTransaction();
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;
};
