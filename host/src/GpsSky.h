// The simulated GPS receiver's sky, one table for the settings device, which
// reports it in the GPS monitor's $GPGSV sentences, and for the host's system
// services, which draw it in the GPS monitor page's satellite view.
#pragma once

#include <vector>

struct GpsSatellite {
    int nPrn;        // the satellite's number
    int nElevation;  // degrees above the horizon, 0-90
    int nAzimuth;    // degrees from north, clockwise, 0-359
    int nSnr;        // signal to noise ratio, dB-Hz
};

// The receiver tracks twelve satellites at the most.
const int kGpsSatellitesMax = 12;

// The first nCount (0..kGpsSatellitesMax) satellites of the sky.
std::vector<GpsSatellite> GpsSatellites(int nCount);
// The satellites in view now: as many as the settings device's gpssats,
// none without the device.
std::vector<GpsSatellite> GpsSatellitesInView();
