#pragma once

// Every wait of the modem and of the SMS tool, in milliseconds. The program
// runs on the values below; tests install a scaled copy, so a silent modem
// costs them a fraction of a second with every wait in the same proportion.
namespace sms
{

struct ModemTiming {
    int settle = 300;        // after opening the port and after each set-up command
    int command = 500;       // after "AT+CMGS=", "AT+CHUP" and "AT+CMGD="
    int retry = 600;         // before a refused part goes again
    int sendAnswer = 60000;  // for the answer to a message
    int readAnswer = 8000;   // for a stored message read with "AT+CMGR="
    int listAnswer = 20000;  // for the listing at start-up and for "AT+CSCA="
    int deletePause = 1500;  // after each deletion of a listed message
    int startupDelay = 1000; // from "设备连接成功" to the start-up listing
    int resultPause = 100;   // before the tool tells a send's result
    int portClose = 10000;   // for the port's thread to end

    // Every wait divided by `divisor`, none below one millisecond.
    ModemTiming scaled(int divisor) const;
};

// The table in use; tests install another.
const ModemTiming& timing();
void setTiming(const ModemTiming& table);

} // namespace sms
