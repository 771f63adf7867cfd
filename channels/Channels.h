#pragma once
// What the program installs of the channels at start-up: the installation's
// channel settings and the transaction-SMS processor behind the log-in's
// birthday messages.
void sg_InstallChannels();
