/*
 * Lists printer queues and sends bytes to one by running the system's print commands through
 * runner_, which a caller can replace. Both ListQueues and Print read the same CommandResult:
 * Started tells a command that could not be run from one that ran and failed, and ExitCode is 0
 * only on success. Problems come back as text for the caller to show; nothing here opens a dialog.
 */
#include "browse/RawPrinter.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryFile>

// An empty runner is replaced by Run, so runner_ can be called without a check.
RawPrinter::RawPrinter(CommandRunner runner)
    : runner_(runner ? std::move(runner) : CommandRunner(&RawPrinter::Run))
{
}

RawPrinter::CommandResult RawPrinter::Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return {};
    // A program that reads its standard input gets the end of it at once instead of waiting for
    // text.
    process.closeWriteChannel();
    CommandResult result;
    result.Started = true;
    // A crash or a run of more than 60 seconds leaves ExitCode at -1, so callers see it as a
    // failure. Output and errors are still collected below.
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
        result.ExitCode = process.exitCode();
    else
        process.kill();
    result.Output = process.readAllStandardOutput();
    result.Errors = process.readAllStandardError();
    return result;
}

RawPrinter::Queues RawPrinter::ListQueues() const
{
    Queues queues;
    const CommandResult list = runner_(QStringLiteral("lpstat"), { QStringLiteral("-e") });
    if (!list.Started) {
        queues.Problem = QStringLiteral("Printing needs the system's print commands (lpstat and lp of CUPS), "
                                        "which are not installed.");
        return queues;
    }
    // The output has one name to a line; its final line feed leaves an empty last piece, which is
    // skipped.
    for (const QByteArray& line : list.Output.split('\n'))
        if (!line.trimmed().isEmpty())
            queues.Names.append(QString::fromLocal8Bit(line.trimmed()));
    if (queues.Names.isEmpty()) {
        queues.Problem = QStringLiteral("No printer queue is set up. Add the printer in the system's "
                                        "printer settings, then print again.");
        const QString errors = QString::fromLocal8Bit(list.Errors).trimmed();
        if (list.ExitCode != 0 && !errors.isEmpty())
            queues.Problem += QStringLiteral("\n\n") + errors;
        return queues;
    }
    // "system default destination: name"
    const CommandResult def = runner_(QStringLiteral("lpstat"), { QStringLiteral("-d") });
    const QString text = QString::fromLocal8Bit(def.Output).trimmed();
    // The name is what follows the last colon. It counts only if it is also among the listed
    // names, so other text with a colon in it cannot become the default.
    const qsizetype colon = text.lastIndexOf(u':');
    if (def.Started && def.ExitCode == 0 && colon >= 0
        && queues.Names.contains(text.mid(colon + 1).trimmed()))
        queues.Default = text.mid(colon + 1).trimmed();
    return queues;
}

QString RawPrinter::Print(const QString& queue, const QByteArray& bytes) const
{
    // The bytes shown are printed, even if the file has been written over since it was opened.
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/Browse-XXXXXX.prn"));
    // A short write counts as a failure, and the flush puts the bytes on disk before another
    // process reads them.
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return QStringLiteral("The printout could not be prepared for printing:\n") + copy.errorString();
    // Closing leaves the file in place. It is removed when copy is destroyed on return, so the
    // runner must not come back before lp has finished with it.
    copy.close();
    const CommandResult lp = runner_(QStringLiteral("lp"),
        { QStringLiteral("-d"), queue, QStringLiteral("-o"), QStringLiteral("raw"), copy.fileName() });
    if (!lp.Started)
        return QStringLiteral("Printing needs the system's print command lp (CUPS), which is not installed.");
    if (lp.ExitCode != 0)
        return QStringLiteral("The printer queue ") + queue
            + QStringLiteral(" did not take the printout.\n\n") + QString::fromLocal8Bit(lp.Errors).trimmed();
    return {};
}
