#pragma once
// The fingerprint log-in's workstation parts: the reader and the one cipher
// of stored templates. The forms are TfrmCMN999C (DigitalPersona) and
// TfrmCMN999D (ZKTeco) on the shared TfrmFingerprintLogIn.
#include <QString>
#include <memory>

class TFingerHasher;
class TFingerprintReader;

// The workstation's reader: the platform's makeFingerprintReader
// (core/PlatformServices.h), else the simulator on the capture folder of
// the configuration ([HelpDevice] BDCaptureFolder).
std::unique_ptr<TFingerprintReader> sg_MakeFingerprintReader();
// The one cipher of stored templates, made at start-up with the pass phrase
// of the settings ([LogIn] FingerPassPhrase of brtSettings.ini).
TFingerHasher& sg_FingerHasher();
void sg_LoadFingerprintSettings(const QString& settingsFile = QString());
