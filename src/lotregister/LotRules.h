#pragma once

#include "platform/Database.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The rules on lot numbers and palti (round) numbers that the lot register entries enforce, the
// guards that keep a dispatched round on its in line, and the balance of a round. A round is one
// in line, named by its lot number and palti; its balance is what was received less the grey
// pieces of the dispatch lines naming it, NULL while none does. Lot numbers are compared by the
// database, trimmed and without regard to case.
class LotRules {
public:
    explicit LotRules(const Database& db);

    // The messages, as the entries show them.
    static const QString InUse; // "This Lot No. Is Currently In Use..."
    static const QString AlreadyExists; // held by another in challan
    static const QString AlreadyExistsInGrid;
    static const QString CannotChange; // the lot number of a dispatched round
    static const QString InInvoiceEntry; // why a dispatched round's line or challan stays
    static const QString DeletionDenied;
    static const QString RowNoText; // "  Row No. = "

    // Which register's lines step 2 of the palti assignment looks among. Issues to processors
    // number their rounds after the register's highest round of the lot, whatever its balance.
    enum class Register { In, InReturn, Issue };

    // What the palti assignment gives a line.
    struct Palti {
        enum class Outcome {
            NoLotNo, // empty lot number: nothing assigned
            First, // a lot number new to the register: palti 1
            Next, // the latest round is fully dispatched: its palti + 1
            InUse, // the latest round is untouched, partly dispatched or below 0: refused
            NoRound, // the lines have the lot but the balance query no round of it
        };
        Outcome Result;
        int Number = 0; // the palti for First and Next
    };
    Palti AssignLotPaltiNo(const QString& lotNo, Register where = Register::In) const;

    // The highest palti of a lot among the rounds of the in register; 0 when it has none.
    int HighestPalti(const QString& lotNo) const;

    // The balance of one round as the balance query gives it.
    struct Balance {
        double Received = 0;
        std::optional<double> Remaining; // nullopt while no dispatch line names the round
        // Null read as received: what is still to dispatch.
        double Pending() const { return Remaining.value_or(Received); }
        bool FullyDispatched() const { return Remaining && *Remaining == 0; }
    };
    std::optional<Balance> RoundBalance(const QString& lotNo, int palti) const;
    // The same, restricted to the rounds of one party (the dispatch's balance display).
    std::optional<Balance> RoundBalance(const QString& lotNo, int palti, int64_t partyCode) const;

    // A dispatch line names the round.
    bool IsDispatched(const QString& lotNo, int palti) const;
    // A line of another in challan than `exceptSrNo` (any, for a new challan) holds the lot number.
    bool HeldByAnotherChallan(const QString& lotNo, std::optional<int64_t> exceptSrNo) const;

    // Rule checks of the in register for one line of a grid (rules 1 to 3, in order): `lines`
    // are the grid's lot numbers and paltis, `row` the line (1-based). `exceptSrNo` is the
    // stored challan's serial. The in-return entry checks rules 2 and 3 only.
    struct Line {
        QString LotNo;
        QString Palti; // the grid's text
    };
    QStringList LineRules(const std::vector<Line>& lines, int row, std::optional<int64_t> exceptSrNo,
        bool heldElsewhere = true) const;

    // The change guard: "" when the line's lot number may change, else the message. A line
    // without lot number or with palti 0 may always change.
    QString ChangeGuard(const QString& lotNo, int palti) const;
    // The row delete guard: "" or the reason the line stays.
    QString RowDeleteGuard(const QString& lotNo, int palti) const;
    // The challan delete guard: "" or the reason the in challan stays.
    QString ChallanDeleteGuard(int64_t srNo) const;
    // The stored lines of an in challan whose rounds a dispatch names (lot number and palti).
    std::vector<std::pair<QString, int>> DispatchedRoundsOf(int64_t srNo) const;

    // Two lot numbers name the same lot: trimmed and without regard to case, as stored lines
    // are compared.
    static bool SameLotNo(const QString& a, const QString& b);
    // The palti of a grid text: its leading whole number, 0 when none.
    static int PaltiOf(const QString& text);

private:
    Database db_;
};
