#pragma once

#include "platform/Value.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// Ledger lines read in the order of the index that holds their amounts (date, debit descending,
// type, serial, credit) handed on in the order the ledger shows them: lines alike in date, debit,
// type and serial come from the index by their credit, and go out in the order they were posted
// (their rowid). Each line goes out with the number of lines of its date before it. Needs no
// database: the count of the editing ledger feeds it the lines it reads, a part at a time.
class TiedLines {
public:
    struct Line {
        int64_t RowId = 0, Damt = 0, Camt = 0;
    };
    // A line as the index gives it: each part of its place with the kind SQLite stored it as
    // (SQLITE_INTEGER, SQLITE_TEXT, SQLITE_NULL, ...), the value of another kind given whole.
    struct Read {
        int DateKind = SQLITE_NULL;
        std::string_view DateText; // a date stored as a text
        Value OtherDate; // a date stored as anything else
        int DamtKind = SQLITE_NULL;
        int TypeKind = SQLITE_NULL;
        std::string_view Type; // empty when NULL
        int SrNoKind = SQLITE_NULL;
        int64_t SrNo = 0; // a serial stored as a whole number
        Value OtherSrNo; // a serial stored as neither a whole number nor NULL
        Line Amounts;
    };

    // Takes the next line of the index's order. The lines held before it that it is not tied with
    // go to `out(line, ofDate)` first, in the order they were posted.
    template <typename Out> void Take(const Read& r, Out&& out)
    {
        const bool sameDate = started_
            && (r.DateKind == SQLITE_TEXT ? otherDate_.IsNull() && r.DateText == date_
                                          : !otherDate_.IsNull() && r.OtherDate == otherDate_);
        const bool sameSrNo = r.SrNoKind == srNoKind_
            && (r.SrNoKind == SQLITE_INTEGER ? r.SrNo == srNo_
                                             : r.SrNoKind == SQLITE_NULL || r.OtherSrNo == otherSrNo_);
        const bool tied = !group_.empty() && sameDate && r.DamtKind == damtKind_ && r.Amounts.Damt == damt_
            && r.TypeKind == typeKind_ && SameNoCase(r.Type, type_) && sameSrNo;
        if (!tied) {
            if (!group_.empty()) {
                Flush(out);
                if (!sameDate)
                    countedOfDate_ = 0;
            }
            TakeKey(r, sameDate);
        }
        group_.push_back(r.Amounts);
        ++readOfDate_;
        started_ = true;
    }
    // The lines held (the last ones taken) go out.
    template <typename Out> void Flush(Out&& out)
    {
        if (group_.size() > 1)
            std::sort(
                group_.begin(), group_.end(), [](const Line& a, const Line& b) { return a.RowId < b.RowId; });
        for (const Line& l : group_)
            out(l, countedOfDate_++);
        group_.clear();
    }

    // The date of the lines taken last: where the index is read on from.
    Value Date() const;
    // Lines of that date taken so far: how many of them the index's next read passes over.
    int ReadOfDate() const { return readOfDate_; }
    // The key of the lines held, for what is counted of them: the kinds of their debit and
    // serial, their serial, and their type's length as shown (a character for each lead byte).
    int DamtKind() const { return damtKind_; }
    int SrNoKind() const { return srNoKind_; }
    int64_t SrNo() const { return srNo_; }
    int TypeLength() const { return typeLength_; }

    // Texts compared as the index on a NOCASE column orders them: ASCII letters folded.
    static bool SameNoCase(std::string_view a, std::string_view b);

private:
    void TakeKey(const Read& r, bool sameDate);

    std::vector<Line> group_;
    bool started_ = false;
    std::string date_; // as text, or
    Value otherDate_; // a date that is not a text
    int damtKind_ = 0, typeKind_ = 0, srNoKind_ = 0;
    int64_t damt_ = 0, srNo_ = 0;
    std::string type_;
    int typeLength_ = 0;
    Value otherSrNo_;
    int readOfDate_ = 0;
    int countedOfDate_ = 0;
};
