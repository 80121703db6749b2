#pragma once
// The cavern run's walls as numbers: the curve drawn for a run (a sine with noise over it), the
// points of both walls across the view and beyond it, their heights, the scroll that moves them
// left and wraps them round, and the narrowing. The walls keep the heights a point had when it
// crossed into the view on the right.
#include <vector>

struct CavernDashSettings {
    float scrollSpeed = 5;
    float cavernWidth = 10;
    float cavernNarrowingRate = 0.1f;
    float minimumCavernWidth = 7;
    int pointsCount = 20;
    float curveHeight = 2;
    float minSinAmplitude = 1.5f, maxSinAmplitude = 2.5f;
    float minSinFrequency = 0.15f, maxSinFrequency = 0.25f;
    float minNoiseScale = 0.8f, maxNoiseScale = 1.2f;
    float wallTextureScale = 0.1f;
    float wellbeingIncrease = 0.04f;
};

class CavernCurve {
public:
    CavernDashSettings settings;
    float currentSinAmplitude = 0, currentSinFrequency = 0, currentNoiseScale = 0, randomOffset = 0;
    // World distance scrolled in this run.
    float noiseOffset = 0;
    float currentCavernWidth = 10;
    float screenLeftEdge = 0, screenRightEdge = 0;
    // Point i of each wall shares xPositions[i].
    std::vector<float> xPositions, topYPositions, bottomYPositions;

    // The curve of a run, each value uniform in its range from the engine's generator.
    void RandomizeCavernParameters();
    // The points spread from well left of the view to past its right edge, every height computed.
    void InitializeCavernArrays();
    // The heights of every point, or only of those at or beyond the right edge.
    void GenerateCavernPoints(bool all);
    // One frame of play: the cavern moves left; a point far past the left edge goes round to
    // the right. Returns the indices of the points that went round.
    std::vector<int> Scroll(float dt);
    // The width after `timeSinceStart` seconds of play.
    void Narrow(float timeSinceStart);
    // Point indices by ascending x.
    std::vector<int> Order() const;
    // The heights at a place along the cavern (x + noiseOffset), at the current width.
    float TopAt(float x) const;
    float BottomAt(float x) const;

private:
    float CurveAt(float along) const;
};
