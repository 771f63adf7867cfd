-- Kestrel's documents of the day at Millbrook beside the till slips, as
-- the document prints read them: an account sale to O'Brien Roofing with a
-- kit, a text line, a waived charge, discounts, a promotion and a serial
-- number; an account return of a drill with its serial number; a cash sale
-- with the fiscal device's signature rows; debtor payments and a payment
-- reversal; sales orders, a quotation and a pro-forma invoice; dispatch and
-- delivery notes; vouchers; till payouts and cash refunds to debtors, one
-- paid out at Riverside. Sold to the walk-in cash account CASH01 and to the
-- debtor module's accounts ABE001 (Abel & Sons) and OBR001 (O'Brien
-- Roofing, whose invoices go to many addresses), with their ledger rows and
-- allocations (the current aged balances moved by them), the captured
-- signatures, the bins' picker and the items' suggested selling prices.

INSERT INTO SysTxTp (ModCode, TxTp, TxTpDesc, TxTpType, AllowGL) VALUES
    (N'DEB', N'DEBPMT', N'Debtor Payment', N'N', N'Y'),
    (N'DEB', N'DEBPMR', N'Debtor Payment Reversal', N'N', N'Y'),
    (N'DEB', N'DEBRFN', N'Debtor Cash Refund', N'N', N'Y'),
    (N'DEB', N'DEBSOR', N'Sales Order', N'N', N'N'),
    (N'DEB', N'DEBQOT', N'Quotation', N'N', N'N'),
    (N'DEB', N'DEBPRO', N'Pro-Forma Invoice', N'N', N'N'),
    (N'DEB', N'DEBDSP', N'Dispatch Note', N'N', N'N'),
    (N'DEB', N'DEBDEL', N'Delivery Order', N'N', N'N'),
    (N'POS', N'POSDNT', N'Till Dispatch Note', N'N', N'N'),
    (N'POS', N'POSVCS', N'Voucher Sale', N'N', N'Y'),
    (N'POS', N'POSDBP', N'Till Disbursement', N'N', N'Y'),
    (N'POS', N'POSDSR', N'Till Replenishment', N'N', N'Y'),
    (N'POS', N'POSCOP', N'Till Cash Payout', N'N', N'Y');

-- The name of the picker who works the pick bins.
INSERT INTO SYSCodeMaster (CO, CodeType, Code, Description, UserFld3) VALUES
    (N'01', N'BRCPIK', N'PICK1', N'Jabu Khumalo', N'');
-- The letterhead logo of slips and printed documents.
INSERT INTO SysRepImages (CO, ImageCode, ImageName, ImageData) VALUES (N'01', N'IMAGESMALL', N'Kestrel letterhead logo', 0x89504E470D0A1A0A0000000D494844520000006000000020080200000062A2EA03000000544944415478DAEDD6311100200C04C188400972E2DF0738A0CA7CC3DE7C9D62ABD4D1B3420008500C68F51E19204080000102040810A0B99BC901020408102040800079140101020408102040BF0009102040E12E63191DE7B1BF732A0000000049454E44AE426082);
-- The kit components' prices without VAT.
UPDATE STKKitMaster SET KitPriceExcl = ROUND(KitPriceIncl / 1.15, 2) WHERE CO = N'01';

-- The debtors of the documents are the debtor module's own (debtor branch
-- 01): what the documents print of them beside its columns. The till's
-- walk-in account CASH01 has no debtor row.
UPDATE DEBMaster SET VATNumber = N'4190255581', CORegNo = N'2011/045522/23', LicenseNo = N'KHW 204 WC', LicenseExpDate = N'2025/06/30' WHERE CO = N'01' AND Branch = N'01' AND Account = N'ABE001';
UPDATE DEBMaster SET VATNumber = N'4830177204', CORegNo = N'2016/220871/07' WHERE CO = N'01' AND Branch = N'01' AND Account = N'OBR001';
-- Abel & Sons send invoices (beside the contacts of the debtor module) to
-- the accounts office (also its master address), to accounts payable and to the orders desk, not to the site.
INSERT INTO DEBContacts (CO, Branch, Account, PrtySeq, Name, EMail, MailInv) VALUES
    (N'01', N'01', N'ABE001', 11, N'Accounts office', N'accounts@abelbuilding.example.com', N'Y'),
    (N'01', N'01', N'ABE001', 12, N'Accounts payable', N'ap@abelbuilding.example.com', N'Y'),
    (N'01', N'01', N'ABE001', 13, N'Site foreman', N'site12@abelbuilding.example.com', N'N'),
    (N'01', N'01', N'ABE001', 14, N'Orders desk', N'orders@abelbuilding.example.com', N'Y');
-- O'Brien Roofing: an invoice address for each of its projects.
INSERT INTO DEBContacts (CO, Branch, Account, PrtySeq, Name, EMail, MailInv) VALUES
    (N'01', N'01', N'OBR001', 11, N'Project 01', N'roofing.invoices.project01@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 12, N'Project 02', N'roofing.invoices.project02@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 13, N'Project 03', N'roofing.invoices.project03@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 14, N'Project 04', N'roofing.invoices.project04@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 15, N'Project 05', N'roofing.invoices.project05@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 16, N'Project 06', N'roofing.invoices.project06@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 17, N'Project 07', N'roofing.invoices.project07@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 18, N'Project 08', N'roofing.invoices.project08@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 19, N'Project 09', N'roofing.invoices.project09@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 20, N'Project 10', N'roofing.invoices.project10@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 21, N'Project 11', N'roofing.invoices.project11@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 22, N'Project 12', N'roofing.invoices.project12@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 23, N'Project 13', N'roofing.invoices.project13@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 24, N'Project 14', N'roofing.invoices.project14@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 25, N'Project 15', N'roofing.invoices.project15@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 26, N'Project 16', N'roofing.invoices.project16@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 27, N'Project 17', N'roofing.invoices.project17@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 28, N'Project 18', N'roofing.invoices.project18@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 29, N'Project 19', N'roofing.invoices.project19@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 30, N'Project 20', N'roofing.invoices.project20@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 31, N'Project 21', N'roofing.invoices.project21@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 32, N'Project 22', N'roofing.invoices.project22@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 33, N'Project 23', N'roofing.invoices.project23@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 34, N'Project 24', N'roofing.invoices.project24@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 35, N'Project 25', N'roofing.invoices.project25@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 36, N'Project 26', N'roofing.invoices.project26@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 37, N'Project 27', N'roofing.invoices.project27@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 38, N'Project 28', N'roofing.invoices.project28@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 39, N'Project 29', N'roofing.invoices.project29@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 40, N'Project 30', N'roofing.invoices.project30@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 41, N'Project 31', N'roofing.invoices.project31@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 42, N'Project 32', N'roofing.invoices.project32@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 43, N'Project 33', N'roofing.invoices.project33@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 44, N'Project 34', N'roofing.invoices.project34@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 45, N'Project 35', N'roofing.invoices.project35@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 46, N'Project 36', N'roofing.invoices.project36@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 47, N'Project 37', N'roofing.invoices.project37@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 48, N'Project 38', N'roofing.invoices.project38@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 49, N'Project 39', N'roofing.invoices.project39@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 50, N'Project 40', N'roofing.invoices.project40@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 51, N'Project 41', N'roofing.invoices.project41@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 52, N'Project 42', N'roofing.invoices.project42@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 53, N'Project 43', N'roofing.invoices.project43@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 54, N'Project 44', N'roofing.invoices.project44@bakehouseroofs.example.com', N'Y'),
    (N'01', N'01', N'OBR001', 55, N'Project 45', N'roofing.invoices.project45@bakehouseroofs.example.com', N'Y');

-- POSASL 100242: O'Brien Roofing, on account
INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, CashierID, Account, Name, TranDate, TranTime, AP, Address1, Address2, Address3, Address4, Telephone, CellPhone, VATNumber, VATIndicator, Salesrep, Reference, BaseType, BaseRef, ReturnInvoice, Details, Notes, DeliveryAddress1, DeliveryAddress2, DeliveryAddress3, Status, DrCr, TotalExcl, TotalVAT, TotalIncl, TotalTaxable, TotalCostExcl, TotalCostIncl, TotalLineDisc, TotalDiscount, Profit, Tendered, TenderChange, Cash, Cheques, CreditCards, Transfers, FinalTotal, Paid, Balance, Weight, WH, PaymentDate, DTODate, DTOTime, DTOUser, DTOMacID) VALUES (N'01', N'01', N'01', N'POSASL', N'100242', N'03', N'CASH1', N'OBR001', N'O''Brien Roofing', N'$(Today)', N'10:20:05', 113, N'Unit 7, Quayside Mews', N'Harbour Road', N'Millbrook', N'7441', N'', N'', N'', N'I', N'R01', N'QM-PH2-0412', N'DEBQOT', N'300052', N'', N'Supply of geyser kits, fittings and tools for the Quayside Mews renovation, phase two: units 4 to 12, as quoted on Q-300052. Deliveries to the loading bay at the north gate, which closes at 16:00; short deliveries are collected at the counters later.', N'', N'Quayside Mews - North Gate', N'Harbour Road', N'Millbrook', N'', N'D', 17101.19, 2565.18, 19666.37, 19666.37, 0.00, 0.00, 30.00, 30.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 19666.37, 0.00, 0.00, 127.40, N'01', N'', N'$(Today)', N'10:20:05', N'CASH1', N'MILLBROOK-TILL3');
INSERT INTO DOCDetails (CO, Branch, TxTp, DocNo, TillNo, [LineNo], TranDate, Account, Name, StockCode, LinkCode, StockType, Description1, Description2, PackSize, Quantity, QtyBalance, QtyInvoice, Price, PriceExcl, PriceIncl, BasePrice, DiscountType, DiscountValue, LineDiscount, VATIndicator, VATCode, VATRate, LineVAT, LineTotal, LineTotalExcl, LineTotalIncl, WH, Units, Category0, Weight, Barcode, Promotion, PromotionType, PromotionCode, Salesrep, LineNotes) VALUES (N'01', N'01', N'POSASL', N'100242', N'03', 1, N'$(Today)', N'OBR001', N'O''Brien Roofing', N'PLB4004', N'', N'K', N'Geyser 150L Kit', N'', N'KIT', 2.00, 2.00, 0.00, 8154.08, 7090.50, 8154.08, 8154.08, N'', 0.00, 0.00, N'I', N'S', 15.00, 2127.15, 16308.16, 14181.01, 16308.16, N'01', 1, N'', 124.00, N'', N'N', N'', N'', N'R01', N'');
INSERT INTO DOCDetails (CO, Branch, TxTp, DocNo, TillNo, [LineNo], TranDate, Account, Name, StockCode, LinkCode, StockType, Description1, Description2, PackSize, Quantity, QtyBalance, QtyInvoice, Price, PriceExcl, PriceIncl, BasePrice, DiscountType, DiscountValue, LineDiscount, VATIndicator, VATCode, VATRate, LineVAT, LineTotal, LineTotalExcl, LineTotalIncl, WH, Units, Category0, Weight, Barcode, Promotion, PromotionType, PromotionCode, Salesrep, LineNotes) VALUES (N'01', N'01', N'POSASL', N'100242', N'03', 2, N'$(Today)', N'OBR001', N'O''Brien Roofing', N'', N'', N'H', N'Deliver before 10:00 - call the site foreman on arrival', N'', N'', 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, N'', 0.00, 0.00, N'I', N'S', 15.00, 0.00, 0.00, 0.00, 0.00, N'01', 1, N'', 0.00, N'', N'N', N'', N'', N'', N'');
INSERT INTO DOCDetails (CO, Branch, TxTp, DocNo, TillNo, [LineNo], TranDate, Account, Name, StockCode, LinkCode, StockType, Description1, Description2, PackSize, Quantity, QtyBalance, QtyInvoice, Price, PriceExcl, PriceIncl, BasePrice, DiscountType, DiscountValue, LineDiscount, VATIndicator, VATCode, VATRate, LineVAT, LineTotal, LineTotalExcl, LineTotalIncl, WH, Units, Category0, Weight, Barcode, Promotion, PromotionType, PromotionCode, Salesrep, LineNotes) VALUES (N'01', N'01', N'POSASL', N'100242', N'03', 3, N'$(Today)', N'OBR001', N'O''Brien Roofing', N'TLS8005', N'', N'M', N'Delivery Charge - waived', N'', N'EACH', 0.00, 0.00, 0.00, 10.00, 8.70, 10.00, 10.00, N'', 0.00, 10.00, N'I', N'S', 15.00, 0.00, 0.00, 0.00, 0.00, N'01', 1, N'', 0.00, N'', N'N', N'', N'', N'', N'');
INSERT INTO DOCDetails (CO, Branch, TxTp, DocNo, TillNo, [LineNo], TranDate, Account, Name, StockCode, LinkCode, StockType, Description1, Description2, PackSize, Quantity, QtyBalance, QtyInvoice, Price, PriceExcl, PriceIncl, BasePrice, DiscountType, DiscountValue, LineDiscount, VATIndicator, VATCode, VATRate, LineVAT, LineTotal, LineTotalExcl, LineTotalIncl, WH, Units, Category0, Weight, Barcode, Promotion, PromotionType, PromotionCode, Salesrep, LineNotes) VALUES (N'01', N'01', N'POSASL', N'100242', N'03', 4, N'$(Today)', N'OBR001', N'O''Brien Roofing', N'HWR3005', N'', N'N', N'Door Hinge Steel 100mm Pair', N'', N'PAIR', 4.00, 4.00, 0.00, 41.52, 36.10, 41.52, 41.52, N'V', 5.00, 20.00, N'N', N'S', 15.00, 18.66, 143.08, 124.42, 143.08, N'01', 1, N'', 1.20, N'', N'N', N'', N'', N'R02', N'');
INSERT INTO DOCDetails (CO, Branch, TxTp, DocNo, TillNo, [LineNo], TranDate, Account, Name, StockCode, LinkCode, StockType, Description1, Description2, PackSize, Quantity, QtyBalance, QtyInvoice, Price, PriceExcl, PriceIncl, BasePrice, DiscountType, DiscountValue, LineDiscount, VATIndicator, VATCode, VATRate, LineVAT, LineTotal, LineTotalExcl, LineTotalIncl, WH, Units, Category0, Weight, Barcode, Promotion, PromotionType, PromotionCode, Salesrep, LineNotes) VALUES (N'01', N'01', N'POSASL', N'100242', N'03', 5, N'$(Today)', N'OBR001', N'O''Brien Roofing', N'ELE5004', N'', N'N', N'Circuit Breaker 20A', N'', N'PK2', 3.00, 3.00, 0.00, 99.00, 86.09, 99.00, 115.00, N'', 0.00, 0.00, N'I', N'S', 15.00, 38.74, 297.00, 258.26, 297.00, N'01', 2, N'', 0.60, N'', N'Y', N'P', N'WIN24', N'', N'');
INSERT INTO DOCDetails (CO, Branch, TxTp, DocNo, TillNo, [LineNo], TranDate, Account, Name, StockCode, LinkCode, StockType, Description1, Description2, PackSize, Quantity, QtyBalance, QtyInvoice, Price, PriceExcl, PriceIncl, BasePrice, DiscountType, DiscountValue, LineDiscount, VATIndicator, VATCode, VATRate, LineVAT, LineTotal, LineTotalExcl, LineTotalIncl, WH, Units, Category0, Weight, Barcode, Promotion, PromotionType, PromotionCode, Salesrep, LineNotes) VALUES (N'01', N'01', N'POSASL', N'100242', N'03', 6, N'$(Today)', N'OBR001', N'O''Brien Roofing', N'TLS8004', N'', N'N', N'Cordless Drill 18V', N'', N'EACH', 1.00, 1.00, 0.00, 2918.13, 2537.50, 2918.13, 2918.13, N'', 0.00, 0.00, N'I', N'S', 15.00, 380.63, 2918.13, 2537.50, 2918.13, N'01', 1, N'', 1.60, N'', N'N', N'', N'', N'', N'Serial number to be checked against the delivery note');
INSERT INTO DOCSignatures (CO, Branch, TxTp, DocNo, SignImage) VALUES (N'01', N'01', N'POSASL', N'100242', 0x89504E470D0A1A0A0000000D49484452);
UPDATE STKSerialMst SET Status = N'S', DebAccount = N'OBR001', DebDocNo = N'100242', DocTxTp = N'POSASL', DEBDocLineNo = 6, DebDocDate = N'$(Today)', DebName = N'O''Brien Roofing' WHERE CO = N'01' AND Branch = N'01' AND SerialNo = N'CD18-440023';
-- POSART 100243: Abel & Sons return one of the drills of 100240
INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, CashierID, Account, Name, TranDate, TranTime, AP, Address1, Address2, Address3, Address4, Telephone, CellPhone, VATNumber, VATIndicator, Salesrep, Reference, BaseType, BaseRef, ReturnInvoice, Details, Notes, DeliveryAddress1, DeliveryAddress2, DeliveryAddress3, Status, DrCr, TotalExcl, TotalVAT, TotalIncl, TotalTaxable, TotalCostExcl, TotalCostIncl, TotalLineDisc, TotalDiscount, Profit, Tendered, TenderChange, Cash, Cheques, CreditCards, Transfers, FinalTotal, Paid, Balance, Weight, WH, PaymentDate, DTODate, DTOTime, DTOUser, DTOMacID) VALUES (N'01', N'01', N'01', N'POSART', N'100243', N'03', N'CASH1', N'ABE001', N'Abel & Sons Builders', N'$(Today)', N'11:02:40', 113, N'', N'', N'', N'', N'021 555 0311', N'', N'4190255581', N'I', N'R02', N'RET 7781', N'POSASL', N'100240', N'100240', N'', N'Drill returned unused in its box', N'', N'', N'', N'', N'C', 2537.50, 380.63, 2918.13, 2918.13, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 2918.13, 0.00, 0.00, 1.60, N'01', N'', N'$(Today)', N'11:02:40', N'CASH1', N'MILLBROOK-TILL3');
INSERT INTO DOCDetails (CO, Branch, TxTp, DocNo, TillNo, [LineNo], TranDate, Account, Name, StockCode, LinkCode, StockType, Description1, Description2, PackSize, Quantity, QtyBalance, QtyInvoice, Price, PriceExcl, PriceIncl, BasePrice, DiscountType, DiscountValue, LineDiscount, VATIndicator, VATCode, VATRate, LineVAT, LineTotal, LineTotalExcl, LineTotalIncl, WH, Units, Category0, Weight, Barcode, Promotion, PromotionType, PromotionCode, Salesrep, LineNotes) VALUES (N'01', N'01', N'POSART', N'100243', N'03', 1, N'$(Today)', N'ABE001', N'Abel & Sons Builders', N'TLS8004', N'', N'N', N'Cordless Drill 18V', N'', N'EACH', 1.00, 1.00, 0.00, 2918.13, 2537.50, 2918.13, 2918.13, N'', 0.00, 0.00, N'I', N'S', 15.00, 380.63, 2918.13, 2537.50, 2918.13, N'01', 1, N'', 1.60, N'', N'N', N'', N'', N'R02', N'');
UPDATE STKSerialMst SET Status = N'R', RetnDate = N'$(Today)', RetnAccount = N'ABE001', RetnDocNo = N'100243', RetnTxTp = N'POSART' WHERE CO = N'01' AND Branch = N'01' AND SerialNo = N'CD18-440022';
UPDATE STKSerialMst SET DEBDocLineNo = 1, DebDocDate = N'$(Today)', DebName = N'Abel & Sons Builders' WHERE CO = N'01' AND Branch = N'01' AND DebDocNo = N'100240';
-- POSCSH 100244: a Millbrook cash sale kept under the head office, signed by the
-- fiscal device (two signature rows; the last counts)
INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, CashierID, Account, Name, TranDate, TranTime, AP, Address1, Address2, Address3, Address4, Telephone, CellPhone, VATNumber, VATIndicator, Salesrep, Reference, BaseType, BaseRef, ReturnInvoice, Details, Notes, DeliveryAddress1, DeliveryAddress2, DeliveryAddress3, Status, DrCr, TotalExcl, TotalVAT, TotalIncl, TotalTaxable, TotalCostExcl, TotalCostIncl, TotalLineDisc, TotalDiscount, Profit, Tendered, TenderChange, Cash, Cheques, CreditCards, Transfers, FinalTotal, Paid, Balance, Weight, WH, PaymentDate, DTODate, DTOTime, DTOUser, DTOMacID) VALUES (N'01', N'HO', N'01', N'POSCSH', N'100244', N'03', N'CASH1', N'CASH01', N'Cash Sale', N'$(Today)', N'12:48:19', 113, N'', N'', N'', N'', N'', N'', N'', N'I', N'', N'', N'', N'', N'', N'', N'', N'', N'', N'', N'', N'D', 318.99, 47.85, 366.84, 366.84, 0.00, 0.00, 0.00, 0.00, 0.00, 400.00, 33.16, 366.84, 0.00, 0.00, 0.00, 366.84, 0.00, 0.00, 10.25, N'01', N'', N'$(Today)', N'12:48:19', N'CASH1', N'MILLBROOK-TILL3');
INSERT INTO DOCDetails (CO, Branch, TxTp, DocNo, TillNo, [LineNo], TranDate, Account, Name, StockCode, LinkCode, StockType, Description1, Description2, PackSize, Quantity, QtyBalance, QtyInvoice, Price, PriceExcl, PriceIncl, BasePrice, DiscountType, DiscountValue, LineDiscount, VATIndicator, VATCode, VATRate, LineVAT, LineTotal, LineTotalExcl, LineTotalIncl, WH, Units, Category0, Weight, Barcode, Promotion, PromotionType, PromotionCode, Salesrep, LineNotes) VALUES (N'01', N'HO', N'POSCSH', N'100244', N'03', 1, N'$(Today)', N'CASH01', N'Cash Sale', N'GDN7003', N'', N'N', N'Lawn Fertiliser 5kg', N'', N'BAG', 2.00, 2.00, 0.00, 163.42, 142.10, 163.42, 163.42, N'', 0.00, 0.00, N'I', N'S', 15.00, 42.63, 326.84, 284.21, 326.84, N'01', 1, N'', 10.00, N'', N'N', N'', N'', N'', N'');
INSERT INTO DOCDetails (CO, Branch, TxTp, DocNo, TillNo, [LineNo], TranDate, Account, Name, StockCode, LinkCode, StockType, Description1, Description2, PackSize, Quantity, QtyBalance, QtyInvoice, Price, PriceExcl, PriceIncl, BasePrice, DiscountType, DiscountValue, LineDiscount, VATIndicator, VATCode, VATRate, LineVAT, LineTotal, LineTotalExcl, LineTotalIncl, WH, Units, Category0, Weight, Barcode, Promotion, PromotionType, PromotionCode, Salesrep, LineNotes) VALUES (N'01', N'HO', N'POSCSH', N'100244', N'03', 2, N'$(Today)', N'CASH01', N'Cash Sale', N'PLB4005', N'', N'N', N'Thread Tape 12mm', N'', N'ROLL', 5.00, 5.00, 0.00, 8.00, 6.96, 8.00, 8.00, N'', 0.00, 0.00, N'I', N'S', 15.00, 5.22, 40.00, 34.78, 40.00, N'01', 1, N'', 0.25, N'', N'N', N'', N'', N'', N'');
INSERT INTO DOCPayments (CO, Branch, TxTp, DocNo, TillNo, [LineNo], PayCode, Amount, VoucherNo, Signature, BPNumber) VALUES (N'01', N'HO', N'POSCSH', N'100244', N'03', 1, N'CA', 400.00, N'', N'', N'');
INSERT INTO DOCPayments (CO, Branch, TxTp, DocNo, TillNo, [LineNo], PayCode, Amount, VoucherNo, Signature, BPNumber) VALUES (N'01', N'HO', N'POSCSH', N'100244', N'03', 2, N'RV', 0.00, N'', N'RVX1-7F3A-22C9-0B41-5E6D', N'BP00012345');
INSERT INTO DOCPayments (CO, Branch, TxTp, DocNo, TillNo, [LineNo], PayCode, Amount, VoucherNo, Signature, BPNumber) VALUES (N'01', N'HO', N'POSCSH', N'100244', N'03', 3, N'RV', 0.00, N'', N'RVX2-91D0-4AB7-33EF-C812', N'BP00012346');
-- DEBPMT 200115: Payment on account - thank you
INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, CashierID, Account, Name, TranDate, TranTime, AP, Reference, Details, DrCr, TotalIncl, Tendered, Cheques, Transfers, FinalTotal, DTODate, DTOTime, DTOUser, DTOMacID, TotalExcl) VALUES (N'01', N'01', N'01', N'DEBPMT', N'200115', N'03', N'CASH1', N'ABE001', N'Abel & Sons Builders', N'$(Today)', N'13:10:00', 113, N'EFT HB-7781', N'Payment on account - thank you', N'C', 5000.00, 5000.00, 0.00, 5000.00, 5000.00, N'$(Today)', N'13:10:00', N'CASH1', N'MILLBROOK-TILL3', 5000.00);
INSERT INTO DOCPayments (CO, Branch, TxTp, DocNo, TillNo, [LineNo], PayCode, Amount, VoucherNo, Signature, BPNumber) VALUES (N'01', N'01', N'DEBPMT', N'200115', N'03', 1, N'EF', 5000.00, N'', N'', N'');
INSERT INTO DOCDetails (CO, Branch, TxTp, DocNo, TillNo, [LineNo], TranDate, Account, Name, StockType, Description1, Quantity, LineTotal, LineTotalIncl, LineTotalExcl) VALUES (N'01', N'01', N'DEBPMT', N'200115', N'03', 1, N'$(Today)', N'ABE001', N'Abel & Sons Builders', N'H', N'Allocated to Account Sale 100240', 0.00, 5000.00, 5000.00, 5000.00);
-- DEBPMT 200116: O'Brien Roofing's cheque payment
INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, CashierID, Account, Name, TranDate, TranTime, AP, Reference, Details, DrCr, TotalIncl, Tendered, Cheques, Transfers, FinalTotal, DTODate, DTOTime, DTOUser, DTOMacID, TotalExcl) VALUES (N'01', N'01', N'01', N'DEBPMT', N'200116', N'03', N'CASH1', N'OBR001', N'O''Brien Roofing', N'$(Today)', N'13:25:31', 113, N'CHQ 004417', N'Cheque payment', N'C', 2000.00, 2000.00, 2000.00, 0.00, 2000.00, N'$(Today)', N'13:25:31', N'CASH1', N'MILLBROOK-TILL3', 2000.00);
INSERT INTO DOCPayments (CO, Branch, TxTp, DocNo, TillNo, [LineNo], PayCode, Amount, VoucherNo, Signature, BPNumber) VALUES (N'01', N'01', N'DEBPMT', N'200116', N'03', 1, N'CH', 2000.00, N'', N'', N'');
-- DEBPMR 200117: Cheque 004417 returned unpaid
INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, CashierID, Account, Name, TranDate, TranTime, AP, Reference, Details, DrCr, TotalIncl, Tendered, Cheques, Transfers, FinalTotal, DTODate, DTOTime, DTOUser, DTOMacID, TotalExcl) VALUES (N'01', N'01', N'01', N'DEBPMR', N'200117', N'03', N'CASH1', N'OBR001', N'O''Brien Roofing', N'$(Today)', N'15:40:12', 113, N'CHQ 004417', N'Cheque 004417 returned unpaid', N'D', 2000.00, 2000.00, 2000.00, 0.00, 2000.00, N'$(Today)', N'15:40:12', N'CASH1', N'MILLBROOK-TILL3', 2000.00);
INSERT INTO DOCPayments (CO, Branch, TxTp, DocNo, TillNo, [LineNo], PayCode, Amount, VoucherNo, Signature, BPNumber) VALUES (N'01', N'01', N'DEBPMR', N'200117', N'03', 1, N'CH', 2000.00, N'', N'', N'');
INSERT INTO DOCDetails (CO, Branch, TxTp, DocNo, TillNo, [LineNo], TranDate, Account, Name, StockType, Description1, Quantity, LineTotal, LineTotalIncl, LineTotalExcl) VALUES (N'01', N'01', N'DEBPMR', N'200117', N'03', 1, N'$(Today)', N'OBR001', N'O''Brien Roofing', N'H', N'Reverses Debtor Payment 200116', 0.00, 2000.00, 2000.00, 2000.00);
-- DEBSOR 300051: Abel & Sons' second order for site 12, at agreed figures (status W)
INSERT INTO ORDHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, Account, Name, TranDate, TranTime, Address1, Address2, Address3, Address4, Telephone, CellPhone, VATNumber, VATIndicator, Salesrep, Reference, BaseType, BaseRef, ReturnInvoice, Details, Notes, DeliveryAddress1, DeliveryAddress2, DeliveryAddress3, Status, TotalExcl, TotalVAT, TotalIncl, TotalTaxable, TotalCostExcl, TotalCostIncl, TotalLineDisc, TotalDiscount, Profit, Tendered, TenderChange, Cash, Cheques, CreditCards, Transfers, FinalTotal, Paid, Balance, Weight, WH, PaymentDate, DTODate, DTOTime, DTOUser, DTOMacID, MANTotal, MANVAT, MANDiscount, MANProfit, DeliveryMethod, DeliveryDate) VALUES (N'01', N'01', N'01', N'DEBSOR', N'300051', N'03', N'ABE001', N'Abel & Sons Builders', N'$(Today)', N'09:15:00', N'', N'', N'', N'', N'021 555 0311', N'', N'4190255581', N'I', N'R02', N'PO 7790', N'', N'', N'', N'', N'Second delivery to site 12', N'Abel & Sons - Site 12', N'44 Quay Road', N'Millbrook', N'W', 8952.87, 1342.93, 10295.80, 10295.80, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 10295.80, 0.00, 0.00, 2871.60, N'01', N'', N'$(Today)', N'09:15:00', N'CASH1', N'MILLBROOK-TILL3', 0.00, 0.00, 0.00, 0.00, N'DELIVER', N'$(Today)');
INSERT INTO OrdDetails (CO, Branch, TxTp, DocNo, [LineNo], TranDate, Account, Name, StockCode, LinkCode, StockType, Description1, Description2, PackSize, Quantity, QtyBalance, QtyInvoice, Price, PriceExcl, PriceIncl, BasePrice, DiscountType, DiscountValue, LineDiscount, VATIndicator, VATRate, LineVAT, LineTotal, LineTotalExcl, LineTotalIncl, WH, Units, Category0, Weight, Barcode, Promotion, Salesrep, LineNotes) VALUES (N'01', N'01', N'DEBSOR', N'300051', 1, N'$(Today)', N'ABE001', N'Abel & Sons Builders', N'PLB4004', N'', N'K', N'Geyser 150L Kit', N'', N'KIT', 1.00, 1.00, 0.00, 8154.08, 7090.50, 8154.08, 8154.08, N'', 0.00, 0.00, N'I', 15.00, 1063.58, 8154.08, 7090.50, 8154.08, N'01', 1, N'PLUMB', 62.00, N'', N'N', N'', N'');
INSERT INTO OrdDetails (CO, Branch, TxTp, DocNo, [LineNo], TranDate, Account, Name, StockCode, LinkCode, StockType, Description1, Description2, PackSize, Quantity, QtyBalance, QtyInvoice, Price, PriceExcl, PriceIncl, BasePrice, DiscountType, DiscountValue, LineDiscount, VATIndicator, VATRate, LineVAT, LineTotal, LineTotalExcl, LineTotalIncl, WH, Units, Category0, Weight, Barcode, Promotion, Salesrep, LineNotes) VALUES (N'01', N'01', N'DEBSOR', N'300051', 2, N'$(Today)', N'ABE001', N'Abel & Sons Builders', N'TIM2004', N'', N'N', N'Meranti Skirting 70mm', N'', N'M', 12.00, 0.00, 12.00, 68.70, 59.74, 68.70, 68.70, N'', 0.00, 0.00, N'I', 15.00, 107.53, 824.40, 716.87, 824.40, N'01', 1, N'', 9.60, N'', N'N', N'', N'');
INSERT INTO OrdDetails (CO, Branch, TxTp, DocNo, [LineNo], TranDate, Account, Name, StockCode, LinkCode, StockType, Description1, Description2, PackSize, Quantity, QtyBalance, QtyInvoice, Price, PriceExcl, PriceIncl, BasePrice, DiscountType, DiscountValue, LineDiscount, VATIndicator, VATRate, LineVAT, LineTotal, LineTotalExcl, LineTotalIncl, WH, Units, Category0, Weight, Barcode, Promotion, Salesrep, LineNotes) VALUES (N'01', N'01', N'DEBSOR', N'300051', 3, N'$(Today)', N'ABE001', N'Abel & Sons Builders', N'BLD1005', N'', N'N', N'Plaster Sand per cube', N'', N'CUBE', 2.00, 2.00, 0.00, 658.66, 572.75, 658.66, 658.66, N'', 0.00, 0.00, N'I', 15.00, 171.82, 1317.32, 1145.50, 1317.32, N'01', 1, N'', 2800.00, N'', N'N', N'', N'');
INSERT INTO OrdDetails (CO, Branch, TxTp, DocNo, [LineNo], TranDate, Account, Name, StockCode, LinkCode, StockType, Description1, Description2, PackSize, Quantity, QtyBalance, QtyInvoice, Price, PriceExcl, PriceIncl, BasePrice, DiscountType, DiscountValue, LineDiscount, VATIndicator, VATRate, LineVAT, LineTotal, LineTotalExcl, LineTotalIncl, WH, Units, Category0, Weight, Barcode, Promotion, Salesrep, LineNotes) VALUES (N'01', N'01', N'DEBSOR', N'300051', 4, N'$(Today)', N'ABE001', N'Abel & Sons Builders', N'', N'', N'H', N'Deliver with the first load of the day', N'', N'', 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, N'', 0.00, 0.00, N'I', 15.00, 0.00, 0.00, 0.00, 0.00, N'01', 1, N'', 0.00, N'', N'N', N'', N'');
UPDATE ORDHeader SET MANTotal = 10141.72, MANVAT = 1322.83, MANDiscount = 154.08, MANProfit = 1250.00 WHERE CO = N'01' AND TxTp = N'DEBSOR' AND DocNo = N'300051';
-- DEBQOT 300052: a quotation for O'Brien Roofing
INSERT INTO ORDHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, Account, Name, TranDate, TranTime, Address1, Address2, Address3, Address4, Telephone, CellPhone, VATNumber, VATIndicator, Salesrep, Reference, BaseType, BaseRef, ReturnInvoice, Details, Notes, DeliveryAddress1, DeliveryAddress2, DeliveryAddress3, Status, TotalExcl, TotalVAT, TotalIncl, TotalTaxable, TotalCostExcl, TotalCostIncl, TotalLineDisc, TotalDiscount, Profit, Tendered, TenderChange, Cash, Cheques, CreditCards, Transfers, FinalTotal, Paid, Balance, Weight, WH, PaymentDate, DTODate, DTOTime, DTOUser, DTOMacID, MANTotal, MANVAT, MANDiscount, MANProfit, DeliveryMethod, DeliveryDate) VALUES (N'01', N'01', N'01', N'DEBQOT', N'300052', N'03', N'OBR001', N'O''Brien Roofing', N'$(Today)', N'09:40:00', N'', N'', N'', N'', N'', N'082 555 0433', N'', N'I', N'R01', N'QM-PH2', N'', N'', N'', N'', N'Valid for 30 days', N'', N'', N'', N'', 6464.14, 969.62, 7433.76, 7433.76, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 7433.76, 0.00, 0.00, 135.00, N'01', N'', N'$(Today)', N'09:40:00', N'CASH1', N'MILLBROOK-TILL3', 0.00, 0.00, 0.00, 0.00, N'', N'');
INSERT INTO OrdDetails (CO, Branch, TxTp, DocNo, [LineNo], TranDate, Account, Name, StockCode, LinkCode, StockType, Description1, Description2, PackSize, Quantity, QtyBalance, QtyInvoice, Price, PriceExcl, PriceIncl, BasePrice, DiscountType, DiscountValue, LineDiscount, VATIndicator, VATRate, LineVAT, LineTotal, LineTotalExcl, LineTotalIncl, WH, Units, Category0, Weight, Barcode, Promotion, Salesrep, LineNotes) VALUES (N'01', N'01', N'DEBQOT', N'300052', 1, N'$(Today)', N'OBR001', N'O''Brien Roofing', N'PNT6001', N'', N'N', N'PVA Interior White 20L', N'', N'TIN', 6.00, 6.00, 0.00, 1148.91, 999.05, 1148.91, 1148.91, N'', 0.00, 0.00, N'I', 15.00, 899.15, 6893.46, 5994.31, 6893.46, N'01', 1, N'', 132.00, N'', N'N', N'', N'');
INSERT INTO OrdDetails (CO, Branch, TxTp, DocNo, [LineNo], TranDate, Account, Name, StockCode, LinkCode, StockType, Description1, Description2, PackSize, Quantity, QtyBalance, QtyInvoice, Price, PriceExcl, PriceIncl, BasePrice, DiscountType, DiscountValue, LineDiscount, VATIndicator, VATRate, LineVAT, LineTotal, LineTotalExcl, LineTotalIncl, WH, Units, Category0, Weight, Barcode, Promotion, Salesrep, LineNotes) VALUES (N'01', N'01', N'DEBQOT', N'300052', 2, N'$(Today)', N'OBR001', N'O''Brien Roofing', N'PNT6004', N'', N'N', N'Paint Roller 225mm', N'', N'EACH', 6.00, 6.00, 0.00, 90.05, 78.30, 90.05, 90.05, N'', 0.00, 0.00, N'I', 15.00, 70.47, 540.30, 469.83, 540.30, N'01', 1, N'', 3.00, N'', N'N', N'', N'');
-- DEBPRO 300053: a pro-forma invoice for Abel & Sons, its base prices
-- without VAT
INSERT INTO ORDHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, Account, Name, TranDate, TranTime, Address1, Address2, Address3, Address4, Telephone, CellPhone, VATNumber, VATIndicator, Salesrep, Reference, BaseType, BaseRef, ReturnInvoice, Details, Notes, DeliveryAddress1, DeliveryAddress2, DeliveryAddress3, Status, TotalExcl, TotalVAT, TotalIncl, TotalTaxable, TotalCostExcl, TotalCostIncl, TotalLineDisc, TotalDiscount, Profit, Tendered, TenderChange, Cash, Cheques, CreditCards, Transfers, FinalTotal, Paid, Balance, Weight, WH, PaymentDate, DTODate, DTOTime, DTOUser, DTOMacID, MANTotal, MANVAT, MANDiscount, MANProfit, DeliveryMethod, DeliveryDate) VALUES (N'01', N'01', N'01', N'DEBPRO', N'300053', N'03', N'ABE001', N'Abel & Sons Builders', N'$(Today)', N'10:05:00', N'', N'', N'', N'', N'', N'', N'4190255581', N'E', N'R02', N'PO 7795', N'', N'', N'', N'', N'', N'', N'', N'', N'', 2160.50, 324.08, 2484.58, 2484.58, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 2484.58, 0.00, 0.00, 28.00, N'01', N'', N'$(Today)', N'10:05:00', N'CASH1', N'MILLBROOK-TILL3', 0.00, 0.00, 0.00, 0.00, N'', N'');
INSERT INTO OrdDetails (CO, Branch, TxTp, DocNo, [LineNo], TranDate, Account, Name, StockCode, LinkCode, StockType, Description1, Description2, PackSize, Quantity, QtyBalance, QtyInvoice, Price, PriceExcl, PriceIncl, BasePrice, DiscountType, DiscountValue, LineDiscount, VATIndicator, VATRate, LineVAT, LineTotal, LineTotalExcl, LineTotalIncl, WH, Units, Category0, Weight, Barcode, Promotion, Salesrep, LineNotes) VALUES (N'01', N'01', N'DEBPRO', N'300053', 1, N'$(Today)', N'ABE001', N'Abel & Sons Builders', N'GDN7004', N'', N'N', N'Wheelbarrow 65L', N'', N'EACH', 2.00, 2.00, 0.00, 1242.29, 1080.25, 1242.29, 1080.25, N'', 0.00, 0.00, N'I', 15.00, 324.08, 2484.58, 2160.50, 2484.58, N'01', 1, N'', 28.00, N'', N'N', N'', N'');
-- Dispatch and delivery of the account sale 100240, and a dispatch note of
-- the till.
INSERT INTO DEBDispHdr (CO, Branch, TxTp, DispatchNo, DispatchDate, Account, Name, InvTxTp, InvDocNo, DeliveryAddress1, DeliveryAddress2, DeliveryAddress3, Driver, Vehicle, Notes, DTODate, DTOTime, DTOUser) VALUES
    (N'01', N'01', N'DEBDSP', N'D-00071', N'$(Today)', N'ABE001', N'Abel & Sons Builders', N'POSASL', N'100240', N'Abel & Sons - Site 12', N'44 Quay Road', N'Millbrook', N'Sam Petersen', N'CA 123-456', N'Gate 3 after 14:00', N'$(Today)', N'14:40:00', N'SUPER1'),
    (N'01', N'01', N'DEBDEL', N'L-00012', N'$(Today)', N'ABE001', N'Abel & Sons Builders', N'POSASL', N'100240', N'Abel & Sons - Site 12', N'44 Quay Road', N'Millbrook', N'Sam Petersen', N'CA 123-456', N'Timber offloaded by crane', N'$(Today)', N'15:05:00', N'SUPER1'),
    (N'01', N'01', N'POSDNT', N'D-00073', N'$(Today)', N'CASH01', N'Cash Sale', N'POSCSH', N'100235', N'12 Birch Lane', N'Foundry Park', N'Millbrook', N'Sam Petersen', N'CA 123-456', N'Geyser kit to the customer''s garage', N'$(Today)', N'10:30:00', N'CASH1');
INSERT INTO DEBDispDet (CO, Branch, Account, DispatchNo, [LineNo], StockCode, LinkCode, Description1, QtyOrdered, QtyDispatched, WH) VALUES
    (N'01', N'01', N'ABE001', N'D-00071', 1, N'TLS8004', N'', N'Cordless Drill 18V', 2, 2, N'01'),
    (N'01', N'01', N'ABE001', N'D-00071', 2, N'TIM2001', N'', N'Pine 38x114 per metre', 24, 24, N'011'),
    (N'01', N'01', N'ABE001', N'L-00012', 1, N'TIM2001', N'', N'Pine 38x114 per metre', 24, 24, N'011'),
    (N'01', N'01', N'CASH01', N'D-00073', 1, N'PLB4004', N'', N'Geyser 150L Kit', 1, 1, N'01');

-- Vouchers: a gift voucher and a foreign-currency change voucher.
INSERT INTO POSVouchers (CO, VoucherBranch, VoucherNo, VoucherType, DateCreated, VoucherExpDate, Amount, Account, Name, Address1, Address2, Address3, Address4, Phone, IDNo, ReferenceNo, Description, TillNo, CCYCode, CCYAmount, Status, DocTxTp, DocNo, VoucherKey, CCYRate) VALUES
    (N'01', N'01', N'V-100881', N'G', N'$(Today)', N'2099/12/31', 250.00, N'CASH01', N'Sarah O''Neill', N'9 Willow Close', N'Foundry Park', N'Millbrook', N'7441', N'082 555 0777', N'', N'100239', N'Gift voucher', N'03', N'', 0, N'O', N'POSCSH', N'100239', N'GV100881', 0),
    (N'01', N'01', N'V-100882', N'D', N'$(Today)', N'2099/12/31', 35.00, N'CASH01', N'Tourist', N'', N'', N'', N'', N'', N'', N'100233', N'Change in rand for a dollar payment', N'03', N'USD', 2.00, N'O', N'POSCSH', N'100233', N'', 17.50);

-- Till payouts: a disbursement, a replenishment and two cash refunds to
-- debtors, one at Riverside.
INSERT INTO POSPayouts (CO, Branch, TxTp, DocNo, PayDate, PayTime, TillNo, PayoutCode, GLAcNo, SAPGLAcNo, Amount, Details, Reference, Authorised, DTODate, DTOTime, DTOUser) VALUES
    (N'01', N'01', N'POSDBP', N'100246', N'$(Today)', N'11:30:00', N'03', N'CLEAN', N'6120', N'', 85.00, N'Cleaning materials', N'SLIP 4471', N'SUPER1', N'$(Today)', N'11:30:00', N'CASH1'),
    (N'01', N'01', N'POSDSR', N'100247', N'$(Today)', N'12:00:00', N'03', N'FLOAT', N'8400', N'', 500.00, N'Float replenishment from the safe', N'SAFE 0311', N'SUPER1', N'$(Today)', N'12:00:00', N'CASH1'),
    (N'01', N'01', N'POSCOP', N'100245', N'$(Today)', N'16:10:00', N'03', N'DEBRFN', N'DEBPAY', N'ABE001', 2918.13, N'Refund of returned drill', N'100243', N'SUPER1', N'$(Today)', N'16:10:00', N'CASH1'),
    (N'01', N'02', N'POSCOP', N'200301', N'$(Today)', N'09:05:00', N'01', N'DEBRFN', N'DEBPAY', N'ABE001', 12.50, N'Overpayment refunded', N'200115', N'SUPER2', N'$(Today)', N'09:05:00', N'CASH2');

-- The debtors' ledger of the documents, with their allocations (each
-- written from both sides); the returned cheque and its reversal are not
-- yet allocated to each other.
INSERT INTO DEBTxan (CO, Branch, SourceBranch, Account, AP, TxTp, DocNo, TranDate, Reference, Details, DrCr, Amount, PaidAmount, Balance) VALUES (N'01', N'01', N'01', N'ABE001', 113, N'POSASL', N'100240', N'$(Today)', N'PO 7781', N'Account sale', N'D', 6972.90, 5000.00, 1972.90);
INSERT INTO DEBTxan (CO, Branch, SourceBranch, Account, AP, TxTp, DocNo, TranDate, Reference, Details, DrCr, Amount, PaidAmount, Balance) VALUES (N'01', N'01', N'01', N'ABE001', 113, N'DEBPMT', N'200115', N'$(Today)', N'EFT HB-7781', N'Payment on account', N'C', 5000.00, 5000.00, 0.00);
INSERT INTO DEBTxan (CO, Branch, SourceBranch, Account, AP, TxTp, DocNo, TranDate, Reference, Details, DrCr, Amount, PaidAmount, Balance) VALUES (N'01', N'01', N'01', N'ABE001', 113, N'POSART', N'100243', N'$(Today)', N'RET 7781', N'Account return', N'C', 2918.13, 2918.13, 0.00);
INSERT INTO DEBTxan (CO, Branch, SourceBranch, Account, AP, TxTp, DocNo, TranDate, Reference, Details, DrCr, Amount, PaidAmount, Balance) VALUES (N'01', N'01', N'01', N'ABE001', 113, N'DEBRFN', N'100245', N'$(Today)', N'100243', N'Refund of returned drill', N'D', 2918.13, 2918.13, 0.00);
INSERT INTO DEBTxan (CO, Branch, SourceBranch, Account, AP, TxTp, DocNo, TranDate, Reference, Details, DrCr, Amount, PaidAmount, Balance) VALUES (N'01', N'01', N'02', N'ABE001', 113, N'DEBRFN', N'200301', N'$(Today)', N'200115', N'Overpayment refunded', N'D', 12.50, 0.00, 12.50);
INSERT INTO DEBTxan (CO, Branch, SourceBranch, Account, AP, TxTp, DocNo, TranDate, Reference, Details, DrCr, Amount, PaidAmount, Balance) VALUES (N'01', N'01', N'01', N'OBR001', 113, N'POSASL', N'100242', N'$(Today)', N'QM-PH2-0412', N'Account sale', N'D', 19666.37, 0.00, 19666.37);
INSERT INTO DEBTxan (CO, Branch, SourceBranch, Account, AP, TxTp, DocNo, TranDate, Reference, Details, DrCr, Amount, PaidAmount, Balance) VALUES (N'01', N'01', N'01', N'OBR001', 113, N'DEBPMT', N'200116', N'$(Today)', N'CHQ 004417', N'Cheque payment', N'C', 2000.00, 0.00, 2000.00);
INSERT INTO DEBTxan (CO, Branch, SourceBranch, Account, AP, TxTp, DocNo, TranDate, Reference, Details, DrCr, Amount, PaidAmount, Balance) VALUES (N'01', N'01', N'01', N'OBR001', 113, N'DEBPMR', N'200117', N'$(Today)', N'CHQ 004417', N'Cheque returned unpaid', N'D', 2000.00, 0.00, 2000.00);
INSERT INTO DEBTxanDetail (CO, Branch, Account, TxTp, DocNo, SourceTxTp, SourceDocNo, DrCr, Amount) VALUES (N'01', N'01', N'ABE001', N'DEBPMT', N'200115', N'POSASL', N'100240', N'C', 5000.00);
INSERT INTO DEBTxanDetail (CO, Branch, Account, TxTp, DocNo, SourceTxTp, SourceDocNo, DrCr, Amount) VALUES (N'01', N'01', N'ABE001', N'POSASL', N'100240', N'DEBPMT', N'200115', N'D', 5000.00);
INSERT INTO DEBTxanDetail (CO, Branch, Account, TxTp, DocNo, SourceTxTp, SourceDocNo, DrCr, Amount) VALUES (N'01', N'01', N'ABE001', N'DEBRFN', N'100245', N'POSART', N'100243', N'D', 2918.13);
INSERT INTO DEBTxanDetail (CO, Branch, Account, TxTp, DocNo, SourceTxTp, SourceDocNo, DrCr, Amount) VALUES (N'01', N'01', N'ABE001', N'POSART', N'100243', N'DEBRFN', N'100245', N'C', 2918.13);
-- The day's documents move the balances the accounts' masters keep (their
-- aged balances are aged from the whole ledger once it is written).
UPDATE DEBMaster SET Balance = Balance + 1985.40 WHERE CO = N'01' AND Branch = N'01' AND Account = N'ABE001';
UPDATE DEBMaster SET Balance = Balance + 19666.37 WHERE CO = N'01' AND Branch = N'01' AND Account = N'OBR001';

-- The print forms: the till slip, the A4 documents of the report templates
-- (trading documents, receipts, dispatch and delivery notes, till payouts
-- and refunds), and the voucher slip. Millbrook's account sales print on A4
-- with the form's message; Riverside's on the till slip; the supervisor's
-- own choice for cash sales is the A4 invoice in two copies on the office
-- printer.
INSERT INTO SYSForms (FormCode, Description, ReportName, DefaultPrinter, DirectPrint, MsgModCode, MsgMod) VALUES
    (N'SLIP1', N'Till slip', N'', N'', N'Y', N'', N''),
    (N'INV01', N'Invoice, credit note, quotation, order (A4)', N'INV01', N'', N'N', N'', N''),
    (N'RCP01', N'Debtor payment receipt (A4)', N'RCP01', N'', N'N', N'', N''),
    (N'DSP01', N'Dispatch note, delivery order (A4)', N'DSP01', N'', N'N', N'', N''),
    (N'PAY01', N'Till payout, debtor cash refund (A4)', N'PAY01', N'', N'N', N'', N''),
    (N'DEBPIK', N'Picking slip (A4)', N'DEBPIK', N'', N'N', N'', N''),
    (N'DEBDNT', N'Delivery note on an invoice (A4)', N'DEBDNT', N'', N'N', N'', N''),
    (N'VOUCHER', N'Voucher slip', N'', N'', N'Y', N'', N'');
INSERT INTO SYSDefForms (CO, TxTp, Branch, FormCode, PrtCopies, PrtMsgModCode, PrtMsgCode) VALUES
    (N'01', N'POSCSH', N'', N'SLIP1', 1, N'', N''),
    (N'01', N'POSCSR', N'', N'SLIP1', 1, N'', N''),
    (N'01', N'POSASL', N'02', N'SLIP1', 1, N'', N''),
    (N'01', N'POSASL', N'', N'INV01', 1, N'POS', N'INV'),
    (N'01', N'POSART', N'', N'INV01', 1, N'POS', N'INV'),
    (N'01', N'DEBSOR', N'', N'INV01', 1, N'POS', N'ORD'),
    (N'01', N'DEBQOT', N'', N'INV01', 1, N'POS', N'ORD'),
    (N'01', N'DEBPRO', N'', N'INV01', 1, N'POS', N'ORD'),
    (N'01', N'DEBPMT', N'', N'RCP01', 1, N'', N''),
    (N'01', N'DEBPMR', N'', N'RCP01', 1, N'', N''),
    (N'01', N'DEBDSP', N'', N'DSP01', 1, N'', N''),
    (N'01', N'POSDNT', N'', N'DSP01', 1, N'', N''),
    (N'01', N'DEBDEL', N'', N'DSP01', 1, N'', N''),
    (N'01', N'DEBRFN', N'', N'PAY01', 1, N'', N''),
    (N'01', N'POSDBP', N'', N'PAY01', 1, N'', N''),
    (N'01', N'POSDSR', N'', N'PAY01', 1, N'', N''),
    (N'01', N'POSVCS', N'', N'VOUCHER', 1, N'', N''),
    (N'01', N'DEBPIK', N'', N'DEBPIK', 1, N'', N''),
    (N'01', N'DEBDNT', N'', N'DEBDNT', 1, N'', N'');
INSERT INTO SysUserForms (CO, UserCode, TxTp, FormCode, PrtCopies, PrtMsgModCode, PrtMsgCode, PrinterName) VALUES
    (N'01', N'SUPER2', N'POSCSH', N'INV01', 2, N'POS', N'INV', N'Office Laser');
INSERT INTO SYSMessage (CO, Branch, ModCode, MsgCode, MSGTEXT) VALUES
    (N'01', N'01', N'POS', N'INV', N'Thank you for building with Kestrel. Goods remain the property of Kestrel Hardware until paid in full.'),
    (N'01', N'01', N'POS', N'ORD', N'Prices are held for 30 days. Stock is reserved once the order is confirmed.'),
    (N'01', N'02', N'POS', N'INV', N'Thank you for shopping at Kestrel Riverside.');
