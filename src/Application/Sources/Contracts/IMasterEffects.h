#pragma once
// The studio's master effects as their panels drive them: each track's send and the
// master's rows (track 0 is the master), their factory positions and display texts, and
// the master compressor's meters. Main thread.

#include <string>

class IMasterEffects {
public:
    virtual void SetMasterParam(int track, int type, float value) = 0;
    virtual float GetMasterParam(int track, int type) const = 0;
    virtual float GetMasterFactoryParam(int type) const = 0;
    virtual std::string GetDisplayTextForMasterFx(int type) const = 0;
    virtual float GetMasterCompressorMeterGR() const = 0;
    virtual float GetMasterCompressorMeterOut() const = 0;

protected:
    ~IMasterEffects() = default;
};
