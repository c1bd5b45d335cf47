package orvana.sdk;

/**
 * An older host SDK of the same shape as Orvana that lacks "share" and "getExperiment". It
 * answers through the stand-in's state, so OrvanaHost records and controls it as it does Orvana.
 */
public final class OrvanaWithoutSharing {
    private OrvanaWithoutSharing() {}

    public static void setVolumeCallback(Orvana.VolumeCallback callback) {
        Orvana.setVolumeCallback(callback);
    }

    public static void logEvent(String type, int int1, int int2, int int3, String string1, String string2,
            String string3) {
        Orvana.logEvent(type, int1, int2, int3, string1, string2, string3);
    }

    public static void logDebug(String message) {
        Orvana.logDebug(message);
    }

    public static void logInfo(String message) {
        Orvana.logInfo(message);
    }

    public static void logError(String message, String stackTrace) {
        Orvana.logError(message, stackTrace);
    }

    public static void showAd(String tag, Orvana.AdCompletionCallback callback) {
        Orvana.showAd(tag, callback);
    }

    public static void setIconSize(int size) {
        Orvana.setIconSize(size);
    }

    public static boolean isCheatMode() {
        return Orvana.isCheatMode();
    }

    public static boolean isScreenshotMode() {
        return Orvana.isScreenshotMode();
    }

    public static float getMusicVolume() {
        return Orvana.getMusicVolume();
    }

    public static void setMusicVolume(float value) {
        Orvana.setMusicVolume(value);
    }

    public static float getSoundFxVolume() {
        return Orvana.getSoundFxVolume();
    }

    public static void setSoundFxVolume(float value) {
        Orvana.setSoundFxVolume(value);
    }

    public static void requestReview() {
        Orvana.requestReview();
    }

    public static boolean requestReviewIfRelevant() {
        return Orvana.requestReviewIfRelevant();
    }

    public static void openMoreGames() {
        Orvana.openMoreGames();
    }
}
