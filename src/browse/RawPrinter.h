#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Sends a printout byte for byte to a printer queue of the system (CUPS: lpstat lists the queues,
// "lp -o raw" passes the bytes through untouched), so a dot-matrix printer gets its control bytes.
class RawPrinter {
public:
    struct CommandResult {
        bool Started = false;
        int ExitCode = -1;
        QByteArray Output;
        QByteArray Errors;
    };
    // Runs a program to its end. Tests put their own.
    using CommandRunner = std::function<CommandResult(const QString& program, const QStringList& arguments)>;

    explicit RawPrinter(CommandRunner runner = {});

    struct Queues {
        QStringList Names;
        QString Default; // "" when the system has none
        QString Problem; // why there is nothing to print to; "" when Names is not empty
    };
    Queues ListQueues() const;

    // Prints the bytes on the queue; "" when the queue took them, else what went wrong.
    QString Print(const QString& queue, const QByteArray& bytes) const;

    static CommandResult Run(const QString& program, const QStringList& arguments);

private:
    CommandRunner runner_;
};
