#pragma once

namespace core
{
class Transaction;
}

namespace schema
{

class LiveSchema;

// The member page finds a member by any part of his name, card number,
// pinyin initials or phone. Read row by row that costs tens of milliseconds
// on a large shop, so a trigram full-text index over those four columns of
// hy answers instead. It holds no copy of the text (it reads hy itself), and
// triggers on hy keep it in step with every statement that writes a member,
// whoever runs it. The index is hy_search; its triggers hy_search_ai, _ad and
// _au.

// Creates the index and its triggers where any of them is missing, and fills
// it from hy once; with all of them there it only looks. Throws
// core::SqlError, leaving the transaction to roll back.
void ensureMemberSearchIndex(core::Transaction& tx, const LiveSchema& live);

} // namespace schema
