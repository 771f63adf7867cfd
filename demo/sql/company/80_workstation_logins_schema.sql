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
    RecID int IDENTITY(1,1) NOT NULL,
    UserCode nvarchar(10) NOT NULL DEFAULT '',
    FPDescription nvarchar(20) NOT NULL DEFAULT '',
    FPMask int NOT NULL DEFAULT 0,
    FPData varbinary(max) NULL,
    CONSTRAINT SYSUserBiometrics_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX SYSUserBiometrics_idx01 ON SYSUserBiometrics (UserCode);

CREATE TABLE SYSBiometricDetl (
    RecID int IDENTITY(1,1) NOT NULL,
    BioID int NOT NULL DEFAULT 0,
    FPMask int NOT NULL DEFAULT 0,
    FPDescription nvarchar(20) NOT NULL DEFAULT '',
    FPData varbinary(max) NULL,
    CONSTRAINT SYSBiometricDetl_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX SYSBiometricDetl_idx01 ON SYSBiometricDetl (BioID, FPMask);

ALTER TABLE SysUser ADD BioID int NOT NULL DEFAULT 0;
