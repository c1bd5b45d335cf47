package orvana.sdk;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ScheduledThreadPoolExecutor;
import java.util.concurrent.TimeUnit;

/**
 * The stand-in host's state and the controls that tests and the runner use: it keeps the
 * volumes and flags, records every call, completes ads on its own threads (after a delay, or
 * when told to) and calls the volume callback on its own thread whenever a volume changes.
 * Everything here is static, as in the real host: reset() brings it back to its start.
 */
public final class OrvanaHost {
    private OrvanaHost() {}

    /** Ads complete this long after showAd, on a host thread; a negative value waits for completeAd. */
    public static final long DEFAULT_AD_DELAY_MILLIS = 1000;

    static volatile float musicVolume = 1f;
    static volatile float soundFxVolume = 1f;
    static volatile boolean cheatMode;
    static volatile boolean screenshotMode;
    static volatile boolean reviewRelevant;
    static volatile int iconSize;
    static volatile Orvana.VolumeCallback volumeCallback;

    private static final Object LOCK = new Object();
    private static final List<String> CALLS = new ArrayList<>();
    private static final List<String> HOST_ERRORS = new ArrayList<>();
    private static final Map<String, String> EXPERIMENTS = new HashMap<>();
    private static final Map<String, String> FAILURES = new HashMap<>();
    private static final ArrayDeque<Orvana.AdCompletionCallback> PENDING_ADS = new ArrayDeque<>();
    private static volatile boolean recording = true;
    private static volatile boolean failing;  // FAILURES is not empty
    private static volatile long adDelayMillis = DEFAULT_AD_DELAY_MILLIS;
    private static int running;  // host tasks scheduled or running, under LOCK

    private static final ScheduledThreadPoolExecutor HOST_THREADS = new ScheduledThreadPoolExecutor(2, r -> {
        Thread t = new Thread(r, "orvana-host");
        t.setDaemon(true);
        return t;
    });

    // --- controls ---

    /** Back to the start: volumes 1, flags off, nothing recorded or pending, no volume callback. */
    public static void reset() {
        awaitIdle(5000);
        synchronized (LOCK) {
            CALLS.clear();
            HOST_ERRORS.clear();
            EXPERIMENTS.clear();
            FAILURES.clear();
            failing = false;
            PENDING_ADS.clear();
        }
        musicVolume = 1f;
        soundFxVolume = 1f;
        cheatMode = false;
        screenshotMode = false;
        reviewRelevant = false;
        iconSize = 0;
        volumeCallback = null;
        recording = true;
        adDelayMillis = DEFAULT_AD_DELAY_MILLIS;
    }

    /** Every call the game made, in order, as name(arguments): texts quoted, callbacks by interface. */
    public static String[] calls() {
        synchronized (LOCK) {
            return CALLS.toArray(new String[0]);
        }
    }

    public static void clearCalls() {
        synchronized (LOCK) {
            CALLS.clear();
        }
    }

    public static void setRecording(boolean on) {
        recording = on;
    }

    /** Errors that host threads met while calling back, as "type: message". */
    public static String[] hostErrors() {
        synchronized (LOCK) {
            return HOST_ERRORS.toArray(new String[0]);
        }
    }

    public static void setCheatMode(boolean on) {
        cheatMode = on;
    }

    public static void setScreenshotMode(boolean on) {
        screenshotMode = on;
    }

    /** What requestReviewIfRelevant answers. */
    public static void setReviewRelevant(boolean relevant) {
        reviewRelevant = relevant;
    }

    public static int iconSize() {
        return iconSize;
    }

    public static void setExperiment(String id, String variant) {
        synchronized (LOCK) {
            EXPERIMENTS.put(id, variant);
        }
    }

    /** The next call of {@code method} throws an IllegalStateException with {@code message}. */
    public static void failNext(String method, String message) {
        synchronized (LOCK) {
            FAILURES.put(method, message);
            failing = true;
        }
    }

    /** Ads complete this long after showAd; negative: only when completeAd says so. */
    public static void setAdDelayMillis(long millis) {
        adDelayMillis = millis;
    }

    public static int pendingAds() {
        synchronized (LOCK) {
            return PENDING_ADS.size();
        }
    }

    /** Ends the oldest pending ad on a host thread, calling onCompleted {@code times} times. */
    public static boolean completeAd(int times) {
        Orvana.AdCompletionCallback callback;
        synchronized (LOCK) {
            callback = PENDING_ADS.poll();
        }
        if (callback == null) return false;
        submit(() -> {
            for (int i = 0; i < times; ++i) callback.onCompleted();
        }, 0);
        return true;
    }

    /**
     * Ends every pending ad from {@code threads} host threads at once: the pending ads, oldest
     * first, are cut into that many runs of equal length, and each thread completes its run in
     * order. Returns how many ads it ends.
     */
    public static int completeAdsOnThreads(int threads) {
        List<Orvana.AdCompletionCallback> all;
        synchronized (LOCK) {
            all = new ArrayList<>(PENDING_ADS);
            PENDING_ADS.clear();
        }
        int per = (all.size() + threads - 1) / threads;
        for (int t = 0; t < threads; ++t) {
            List<Orvana.AdCompletionCallback> run = all.subList(Math.min(all.size(), t * per),
                    Math.min(all.size(), (t + 1) * per));
            begin();
            Thread thread = new Thread(() -> {
                try {
                    for (Orvana.AdCompletionCallback c : run) c.onCompleted();
                } catch (Throwable e) {
                    hostError(e);
                } finally {
                    end();
                }
            }, "orvana-host-" + t);
            thread.setDaemon(true);
            thread.start();
        }
        return all.size();
    }

    /** The host changes its volumes itself (its own settings page, say). */
    public static void changeVolumes(float music, float soundFx) {
        setVolumes(music, soundFx);
    }

    /** Calls the volume callback on a host thread, whether or not anything changed. */
    public static void announceVolumes() {
        Orvana.VolumeCallback callback = volumeCallback;
        if (callback != null) submit(callback::onVolumeChanged, 0);
    }

    /** Waits until no host task is scheduled or running; false when that takes too long. */
    public static boolean awaitIdle(long timeoutMillis) {
        long deadline = System.currentTimeMillis() + timeoutMillis;
        synchronized (LOCK) {
            while (running > 0) {
                long left = deadline - System.currentTimeMillis();
                if (left <= 0) return false;
                try {
                    LOCK.wait(left);
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                    return false;
                }
            }
        }
        return true;
    }

    // --- the SDK's side ---

    static void enter(String method, Object... args) {
        if (!recording && !failing) return;  // quiet: as cheap as the real SDK's getters
        String failure;
        synchronized (LOCK) {
            if (recording) CALLS.add(describe(method, args));
            failure = FAILURES.remove(method);
            failing = !FAILURES.isEmpty();
        }
        if (failure != null) throw new IllegalStateException(failure);
    }

    static void adRequested(Orvana.AdCompletionCallback callback) {
        long delay = adDelayMillis;
        if (delay >= 0) {
            submit(callback::onCompleted, delay);
        } else {
            synchronized (LOCK) {
                PENDING_ADS.add(callback);
            }
        }
    }

    static void setVolumes(float music, float soundFx) {
        boolean changed = music != musicVolume || soundFx != soundFxVolume;
        musicVolume = music;
        soundFxVolume = soundFx;
        if (changed) announceVolumes();
    }

    static String experimentVariant(String id, String control) {
        synchronized (LOCK) {
            return EXPERIMENTS.getOrDefault(id, control);
        }
    }

    private static void submit(Runnable task, long delayMillis) {
        begin();
        HOST_THREADS.schedule(() -> {
            try {
                task.run();
            } catch (Throwable e) {
                hostError(e);
            } finally {
                end();
            }
        }, delayMillis, TimeUnit.MILLISECONDS);
    }

    private static void begin() {
        synchronized (LOCK) {
            ++running;
        }
    }

    private static void end() {
        synchronized (LOCK) {
            --running;
            LOCK.notifyAll();
        }
    }

    private static void hostError(Throwable e) {
        synchronized (LOCK) {
            HOST_ERRORS.add(e.toString());
        }
    }

    private static String describe(String method, Object[] args) {
        StringBuilder out = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) out.append(", ");
            Object a = args[i];
            if (a == null) {
                out.append("null");
            } else if (a instanceof String) {
                out.append('"').append(a).append('"');
            } else if (a instanceof Orvana.AdCompletionCallback) {
                out.append("AdCompletionCallback");
            } else if (a instanceof Orvana.VolumeCallback) {
                out.append("VolumeCallback");
            } else {
                out.append(a);
            }
        }
        return out.append(')').toString();
    }
}
