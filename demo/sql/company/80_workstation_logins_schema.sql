-- The schema version of the company database, and the fingerprints enrolled
-- for the log-in: DigitalPersona templates per user code, ZKTeco templates
-- per biometric id (SysUser.BioID names the user).
CREATE TABLE SYSDBConfig (
    RecID int IDENTITY(1,1) NOT NULL,
    DBVersion nvarchar(20) NOT NULL DEFAULT '',
    DBUpdateDate nvarchar(10) NOT NULL DEFAULT '',
    CONSTRAINT SYSDBConfig_idx00 PRIMARY KEY (RecID)
);

CREATE TABLE SYSUserBiometrics (
    SUITE COLUMNS NOT NULL
);
CREATE INDEX SYSUserBiometrics_idx01 ON SYSUserBiometrics (UserCode);

CREATE TABLE SYSBiometricDetl (
    SUITE COLUMNS NOT NULL
);
CREATE INDEX SYSBiometricDetl_idx01 ON SYSBiometricDetl (BioID, FPMask);
