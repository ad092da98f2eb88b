#pragma once
// Where the application's tempo goes for the studio's timeline: the engine tells it the
// current tempo when it is attached, then every tempo change it accepts. The timeline
// keeps its loop locators on their beats from it.

class TimelineTempoSink {
public:
    virtual ~TimelineTempoSink() = default;
    virtual void setBpm(float bpm) = 0;
};
