#pragma once
// Installation settings of the output channels, from the [Channels], [SMS]
// and [WhatsApp] sections of "brtSettings.ini" in the workstation
// configuration folder. The suite's own parameters (mail server, chat and
// SMS services) stay in its parameter tables; these are what a workstation
// adds to them.
//
//   [Channels] SiteCAFile   PEM file of further certificate authorities a
//                           site trusts beside the system's store (a site's
//                           own mail server, say); empty = the store only
//              TimeoutSeconds  connect and transfer limit of one request (60)
//   [SMS]      RestBaseURL  the bulk-SMS service when parameter 239 is blank
//              TestUserCode, TestCellNo  a user whose REST messages all go
//                           to one test number; both empty by default (off)
//   [WhatsApp] Account      the installation's account at the chat service
#include <QString>

struct ChannelSettings {
    QString siteCAFile;
    int timeoutSeconds = 60;
    QString smsRestBaseURL = QStringLiteral("https://rest.mymobileapi.com/");
    QString smsTestUserCode;
    QString smsTestCellNo;
    QString whatsAppAccount;
};

ChannelSettings& sg_ChannelSettings();
// Reads the file (the defaults for what it lacks); false when absent.
bool sg_LoadChannelSettings(const QString& path = QString());
