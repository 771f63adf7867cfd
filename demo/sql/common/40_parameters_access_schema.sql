-- Common control database: the suite's parameter definitions with their
-- defaults and the definitions of its access rights. The rows are written by
-- the builder (gen:parameter_definitions, gen:access_definitions).

CREATE TABLE vcSysParmControl (
    RecID int IDENTITY(1,1) NOT NULL,
    Suite nvarchar(20) NOT NULL DEFAULT '',
    ModCode nvarchar(5) NOT NULL DEFAULT '',
    ParmNo int NOT NULL DEFAULT 0,
    ParmName nvarchar(100) NOT NULL DEFAULT '',
    DefaultValue nvarchar(100) NOT NULL DEFAULT '',
    ParmType nvarchar(5) NOT NULL DEFAULT '',
    CONSTRAINT vcSysParmControl_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX vcSysParmControl_idx01 ON vcSysParmControl (Suite, ParmType, ModCode, ParmNo);

CREATE TABLE vcSysAccess (
    RecID int IDENTITY(1,1) NOT NULL,
    Suite nvarchar(20) NOT NULL DEFAULT '',
    ModCode nvarchar(5) NOT NULL DEFAULT '',
    AccessNo int NOT NULL DEFAULT 0,
    AccessName nvarchar(100) NOT NULL DEFAULT '',
    CONSTRAINT vcSysAccess_idx00 PRIMARY KEY (RecID)
);
CREATE INDEX vcSysAccess_idx01 ON vcSysAccess (Suite, ModCode, AccessNo);
