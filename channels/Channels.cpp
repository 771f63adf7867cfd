#include "channels/Channels.h"

#include "channels/ChannelHttp.h"
#include "channels/ChannelSettings.h"
#include "channels/SysSendSMS.h"

void sg_InstallChannels() {
    channels::ensureCurl();
    sg_LoadChannelSettings();
    syssms_SetProcessor(&syssms_Process);
}
