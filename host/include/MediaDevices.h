// The simulated devices of the media parsers: each makes the parser objects
// of its class (the typed recording double, forwarding requests, commands
// and keys to the device) and answers with its message at the next pump.
// Script-visible fields and keys (docs/formats.md):
//   tuner:    region (11, 13), band kind (3, 6), frequency in kHz (3, 14),
//             rds (9), stereo (7), local (8), pty (10), state (2); key 6
//             scans to the next station of the band, keys 11-16 tune presets
//             1-6, SetFrequency tunes
//   satradio: state (2), channel (3), band (3); keys 1-6 presets, 8 and 9
//             channel down and up, 15 the next band
//   disc:     media (3: 3 a 12-track CD, 1 a DVD of 20 chapters), state (2,
//             1 plays: the time ticks every second), track (4, 17, 21),
//             elapsed seconds (4), repeat and random (2), category (27);
//             keys 1 play or pause, 3 and 4 previous and next track
//   changer:  disc 1-6 (3, 13), track (3), state (1), elapsed seconds (13);
//             keys 3 and 4 previous and next track, 16 and 17 previous and
//             next disc
//   dvdvirt:  disc 1-6 (3; ReadData 1), track (3, 15), status (1; ReadData
//             11); keys 16-21 the six discs
//   ipod:     state (2), track (3, 4, 7), repeat and shuffle (2), elapsed
//             seconds (3), mode (32); keys 3 and 4 previous and next track
//   tv:       state (2), channel (3, 4), fxp (5); keys 1 and 2 channel down
//             and up
//   armplay:  the files of "\StorageCard\Media" in name order, six a list
//             page; state (2), file (4, 6, 20, 0 the first), elapsed seconds
//             (13)
#pragma once

#include <string>
#include <vector>

#include "ParserDevices.h"

class CTunerDevice final : public CParserDevice {
public:
    CTunerDevice();
    IUnknown* NewParser() override;
    void Key(UINT uKey);
    void Tune(UINT uKHz);

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

class CSatRadioDevice final : public CParserDevice {
public:
    CSatRadioDevice();
    IUnknown* NewParser() override;
    void Key(UINT uKey);

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

class CDiscDevice final : public CParserDevice {
public:
    CDiscDevice();
    ~CDiscDevice() override;
    IUnknown* NewParser() override;
    void Key(UINT uKey);
    // The list page (from 0; -1 the one shown last) a page shows: its rows.
    void ListPage(int nPage);
    // Plays row 0-5 of the list page shown.
    void PlayRow(int nRow);
    void Seek(long long llSeconds);
    // One second of play.
    void Tick();

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    int Tracks() const;
    int TrackSeconds() const;
    UINT_PTR m_timer = 0;
    int m_listPage = 0;
};

class CChangerDevice final : public CParserDevice {
public:
    CChangerDevice();
    IUnknown* NewParser() override;
    void Key(UINT uKey);

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

class CDvdVirtDevice final : public CParserDevice {
public:
    CDvdVirtDevice();
    IUnknown* NewParser() override;
    void Key(UINT uKey);
    // The track list of the disc: emptied, then a row per track.
    void SendRows();
    void PlayRow(int nRow);
    // Data item uItem as ReadData gives it; empty for an unknown item.
    std::vector<BYTE> Data(UINT uItem) const;

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

class CIpodDevice final : public CParserDevice {
public:
    CIpodDevice();
    ~CIpodDevice() override;
    CIpodDevice(const CIpodDevice&) = delete;
    CIpodDevice& operator=(const CIpodDevice&) = delete;
    IUnknown* NewParser() override;
    void Key(UINT uKey);
    void SetRows(int nRows);
    // The rows from nTop on, as many as a list page shows.
    void SendRows(int nTop);
    void PlayRow(int nRow);
    void Command(UINT uCmd, int nValue);

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    int m_rows = 6, m_top = 0;
    // The artwork handed over with WPARAM_IPOD_ARTWORK: the device's own,
    // repainted for each track.
    HBITMAP m_artwork = nullptr;
};

class CTvDevice final : public CParserDevice {
public:
    CTvDevice();
    IUnknown* NewParser() override;
    void Key(UINT uKey);

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

class CArmPlayDevice final : public CParserDevice {
public:
    CArmPlayDevice();
    IUnknown* NewParser() override;
    void ListPage(int nPage);
    void PlayRow(int nRow);
    void Seek(long long llSeconds);

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    // The file names of the media folder in name order (none without it).
    static std::vector<std::u16string> Files();
    int m_listPage = 0;
};
