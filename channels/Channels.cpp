/*
 * Prepares libcurl, then loads the channel settings from their default file.
 */
#include "channels/Channels.h"

#include "channels/ChannelHttp.h"
#include "channels/ChannelSettings.h"

void sg_InstallChannels() {
    channels::ensureCurl();
    sg_LoadChannelSettings();
}
