#include "db/ConfigSettings.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

void LoadChallanBillNoSetting(CompanyContext& company)
{
    const QString key = QStringLiteral("CHALLAN_BILLNO_SAME");
    QString& setting = company.ChallanBillNoSame;
    setting = IniFile::ReadIniValue(Settings::Section, key, Paths::ConfigFile());
    if (!setting.isEmpty())
        return;
    // A file that cannot be written still leaves "YES" for this run.
    Settings::Write(key, QStringLiteral("YES"));
    setting = QStringLiteral("YES");
}
