-- Kestrel's master lists behind the report forms' drop-down lists:
-- warehouses, sales reps, buyers, price codes, transaction types, code
-- lists, creditor and debtor classifications, tills and cashiers.

INSERT INTO SysWH (CO, Branch, WH, WHName, WHStatus, WHAddress1, WHAddress2, WHAddress3, WHAddress4, WHTel, WHFax, WHEMail, WHImageCode) VALUES
    (N'01', N'HO', N'HO', N'Head Office Stores', N'A', N'', N'', N'', N'', N'', N'', N'', N''),
    (N'01', N'01', N'01', N'Millbrook Main Store', N'A', N'', N'', N'', N'', N'', N'', N'', N''),
    (N'01', N'01', N'011', N'Millbrook Timber Yard', N'A', N'3 Sawmill Road', N'Foundry Park', N'Millbrook', N'7441', N'021 555 0158', N'', N'yard@kestrel.example.com', N'YARDLOGO'),
    (N'01', N'01', N'012', N'Millbrook Returns Cage', N'I', N'', N'', N'', N'', N'', N'', N'', N''),
    (N'01', N'02', N'02', N'Riverside Main Store', N'A', N'', N'', N'', N'', N'', N'', N'', N''),
    (N'01', N'02', N'021', N'Riverside Paint Depot', N'A', N'', N'', N'', N'', N'', N'', N'', N''),
    (N'01', N'02', N'022', N'Riverside Garden Centre', N'A', N'', N'', N'', N'', N'', N'', N'', N''),
    (N'01', N'03', N'03', N'Hillcrest Main Store', N'A', N'', N'', N'', N'', N'', N'', N'', N''),
    (N'01', N'03', N'031', N'Hillcrest Bulk Yard', N'A', N'', N'', N'', N'', N'', N'', N'', N'');

INSERT INTO SYSSALESREPS (CO, Branch, RepCode, RepName, EMail, Telephone) VALUES
    (N'01', N'01', N'R01', N'Tom Haddon', N'tom.haddon@kestrel.example.com', N'082 555 0201'),
    (N'01', N'01', N'R02', N'Ivy Marsh', N'ivy.marsh@kestrel.example.com', N'082 555 0202'),
    (N'01', N'02', N'R03', N'Sipho Dlamini', N'sipho.dlamini@kestrel.example.com', N'082 555 0203'),
    (N'01', N'03', N'R04', N'Greta Vance', N'greta.vance@kestrel.example.com', N'082 555 0204');

INSERT INTO SYSBUYER (CO, BuyerCode, BuyerName) VALUES
    (N'01', N'B01', N'Nadia Brooks'), (N'01', N'B02', N'Piet Oberholzer'), (N'01', N'B03', N'Ama Mensah');

INSERT INTO CRDBUYERS (CO, BuyerCode, BuyerName, BuyerType) VALUES
    (N'01', N'B01', N'Nadia Brooks', N'H'), (N'01', N'B02', N'Piet Oberholzer', N'B'),
    (N'01', N'B03', N'Ama Mensah', N'O'), (N'01', N'B04', N'Carl Whitfield', N'B');

INSERT INTO SysPrices (CO, PriceCode, Description) VALUES
    (N'01', N'RETL', N'Retail price'), (N'01', N'TRADE', N'Trade price'),
    (N'01', N'BUILD', N'Builders price'), (N'01', N'STAFF', N'Staff price');

INSERT INTO SysTxTp (ModCode, TxTp, TxTpDesc, TxTpType, AllowGL) VALUES
    (N'CRD', N'CRDINV', N'Creditor Invoice', N'N', N'Y'),
    (N'CRD', N'CRDCRN', N'Creditor Credit Note', N'N', N'Y'),
    (N'CRD', N'CRDPAY', N'Creditor Payment', N'S', N'Y'),
    (N'CRD', N'CRDJNL', N'Creditor Journal', N'X', N'N'),
    (N'DEB', N'DEBINV', N'Debtor Invoice', N'N', N'Y'),
    (N'DEB', N'DEBREC', N'Debtor Receipt', N'S', N'Y'),
    (N'STK', N'STKGRV', N'Goods Received', N'N', N'Y'),
    (N'STK', N'STKRTD', N'Supplier Return', N'N', N'Y'),
    (N'STK', N'STKADJ', N'Stock Adjustment', N'N', N'Y'),
    (N'STK', N'STKIBT', N'Inter-Branch Transfer', N'N', N'N'),
    (N'POS', N'POSSAL', N'Point-of-Sale Sale', N'N', N'Y');

INSERT INTO SYSCodeMaster (CO, CodeType, Code, Description, UserFld3) VALUES
    (N'01', N'POSCPC', N'CASH', N'Cash customer', N'Y'),
    (N'01', N'POSCPC', N'ACC', N'Account customer', N'Y'),
    (N'01', N'POSCPC', N'WALK', N'Walk-in, no details', N'N'),
    (N'01', N'POSCNR', N'DMG', N'Damaged on delivery', N''),
    (N'01', N'POSCNR', N'WRG', N'Wrong item supplied', N''),
    (N'01', N'POSCNR', N'CHG', N'Customer changed mind', N''),
    (N'02', N'POSCNR', N'XXX', N'Another company''s reason', N'');

INSERT INTO CRDCategory (CO, Category, Description) VALUES
    (N'01', N'LOCAL', N'Local suppliers'), (N'01', N'IMPORT', N'Importers'), (N'01', N'SERV', N'Service providers');

-- Each reason posts to its own ledger account: stock, rebates received,
-- cost of sales, other income and discount received.
INSERT INTO CRDCLAIMRSN (CO, ClaimCode, Description, ShortName, UpdateStockValue, UpdateRebate, PriceDifference, OtherIncome, SettlementDisc, TallyClaim, GLAcNo) VALUES
    (N'01', N'SHORT', N'Short delivery', N'Short', N'Y', N'N', N'N', N'N', N'N', N'N', N'5000'),
    (N'01', N'PRICE', N'Price difference', N'Price', N'N', N'N', N'Y', N'N', N'N', N'N', N'6100'),
    (N'01', N'REBQ', N'Quarterly rebate', N'Rebate Q', N'N', N'Y', N'N', N'N', N'N', N'N', N'6200'),
    (N'01', N'SETTLE', N'Settlement discount', N'Settle', N'N', N'N', N'N', N'N', N'Y', N'N', N'6300'),
    (N'01', N'ADVERT', N'Advertising support', N'Advert', N'N', N'N', N'N', N'Y', N'N', N'N', N'4200'),
    (N'01', N'TALLY', N'Tally claim', N'Tally', N'N', N'N', N'N', N'N', N'N', N'Y', N'5000');

INSERT INTO CRDGROUPS (CO, GroupCode, Description) VALUES
    (N'01', N'TIMBER', N'Timber and board'), (N'01', N'HARDW', N'Hardware'), (N'01', N'PAINT', N'Paint and coatings');

INSERT INTO CRDRebateCode (CO, RebateCode, Description, ShortName, RebateType, ClaimCode, GLAcNo, DTODate, DTOTime, DTOUser, DTOMacID) VALUES
    (N'01', N'VOL', N'Volume rebate', N'Volume', N'P', N'REBQ', N'6200', N'$(Today)', N'08:00:00', N'SYSTEM', N'KESTREL-OFFICE'),
    (N'01', N'GROW', N'Growth rebate', N'Growth', N'P', N'REBQ', N'6210', N'$(Today)', N'08:00:00', N'SYSTEM', N'KESTREL-OFFICE'),
    (N'01', N'DISTR', N'Distribution allowance', N'Distrib', N'D', N'REBQ', N'6200', N'$(Today)', N'08:00:00', N'SYSTEM', N'KESTREL-OFFICE'),
    (N'01', N'Swell', N'Swell allowance', N'Swell', N'S', N'REBQ', N'6200', N'$(Today)', N'08:00:00', N'SYSTEM', N'KESTREL-OFFICE');

INSERT INTO DEBGROUP (CO, CustGroup, Description) VALUES
    (N'01', N'BUILD', N'Building contractors'), (N'01', N'FARM', N'Farms'), (N'01', N'RETAIL', N'Retail account customers');

INSERT INTO DEBCategory1 (CO, CustGroup, Category1, Description) VALUES
    (N'01', N'BUILD', N'LARGE', N'Large contractors'), (N'01', N'BUILD', N'SMALL', N'Small contractors'),
    (N'01', N'FARM', N'CROPS', N'Crop farms');

INSERT INTO FLTVehicles (CO, LicenseNo, Description) VALUES
    (N'01', N'KHW 101 WC', N'Isuzu 4-ton truck'), (N'01', N'KHW 204 WC', N'Toyota bakkie'), (N'01', N'KHW 318 WC', N'Flatbed crane truck');

INSERT INTO POSTillMaster (CO, Branch, TillNo, Name) VALUES
    (N'01', N'01', N'01', N'Millbrook Till 1'), (N'01', N'01', N'02', N'Millbrook Till 2'), (N'01', N'01', N'03', N'Millbrook Yard Till'),
    (N'01', N'02', N'01', N'Riverside Till 1'), (N'01', N'02', N'02', N'Riverside Till 2'),
    (N'01', N'03', N'01', N'Hillcrest Till 1');

INSERT INTO POSCashiers (CO, Branch, EmplNo, Name, Status) VALUES
    (N'01', N'01', N'E105', N'Leo Carter', N'A'), (N'01', N'01', N'E106', N'Mia Fourie', N'A'),
    (N'01', N'01', N'E107', N'Joel Abrahams', N'L'), (N'01', N'02', N'E201', N'Kim Naidoo', N'A');

INSERT INTO STKDept (CO, DeptCode, Description) VALUES
    (N'01', N'BLD', N'Building materials'), (N'01', N'TIM', N'Timber and board'), (N'01', N'HWR', N'Hardware and fasteners'),
    (N'01', N'PLB', N'Plumbing'), (N'01', N'ELE', N'Electrical'), (N'01', N'PNT', N'Paint'), (N'01', N'GDN', N'Garden'),
    (N'01', N'TLS', N'Tools');

INSERT INTO STKPack (CO, PackSize, Description) VALUES
    (N'01', N'EACH', N'Each'), (N'01', N'BOX10', N'Box of 10'), (N'01', N'BAG50', N'50 kg bag'), (N'01', N'M', N'Per metre');

INSERT INTO SYSTENDER (CO, TenderType, TenderDesc) VALUES
    (N'01', N'CA', N'Cash'), (N'01', N'CC', N'Credit or debit card'), (N'01', N'AC', N'On account'), (N'01', N'VO', N'Gift voucher');

INSERT INTO SysCrdPayMthd (PayMthd) VALUES (N'EFT'), (N'CHEQUE'), (N'CASH');

INSERT INTO SysBank (CO, Code, Name) VALUES
    (N'01', N'FMB', N'First Meridian Bank'), (N'01', N'CTB', N'Coastal Trust Bank');

INSERT INTO GLGCBTXTP (TxTp, Description, DrCr) VALUES
    (N'BCHG', N'Bank charges', N'D'), (N'DEP', N'Deposit', N'C'), (N'INT', N'Interest received', N'C');

INSERT INTO GLGCALENDAR (CO, GLYear, FromAP, ToAP) VALUES
    (N'01', 2023, 202303, 202402), (N'01', 2024, 202403, 202502);
